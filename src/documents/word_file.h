// Word files: a pane's lines in Windows Shift-JIS joined by CR LF, no byte-order mark.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nanakamado {

// A line holds a character with no Shift-JIS form; nothing was written.
class WordFileEncodingError : public std::runtime_error {
public:
    WordFileEncodingError(std::size_t line, char32_t character);
    std::size_t Line() const { return line_; }  // 1-based
    char32_t Character() const { return character_; }

private:
    std::size_t line_;
    char32_t character_;
};

// The bytes of a word file for pane text whose lines are separated by LF (or CR LF). A final
// line break is written only when the text ends with one.
std::string EncodeWordFile(std::u16string_view paneText);
// The same for lines, each followed by CR LF except the last when finalBreak is false.
std::string EncodeWordFile(const std::vector<std::u16string>& lines, bool finalBreak);

// Encodes, then writes atomically; throws WordFileEncodingError or FileError.
void WriteWordFile(const std::filesystem::path& path, std::u16string_view paneText);

}  // namespace nanakamado
