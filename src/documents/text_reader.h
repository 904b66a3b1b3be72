// Reading a text file into lines.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/file_error.h"
#include "text/codepage.h"

namespace nanakamado {

struct TextLines {
    std::vector<std::u16string> lines;
    TextEncoding encoding = TextEncoding::Cp932;
};

// Splits at CR LF, lone CR and lone LF; the last line needs no line end; empty text gives no lines.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// Detects the encoding of the bytes, decodes them and splits them into lines. A zero byte
// (in UTF-16 a zero character) ends the text.
TextLines DecodeTextLines(std::string_view bytes);

// The same lines, handed to line() one at a time (the view lasts until the next call), so that
// a large text can be scanned without holding all its lines. Returns the encoding found.
TextEncoding ForEachTextLine(std::string_view bytes, const std::function<void(std::u16string_view)>& line);

// The whole file's bytes; throws FileError (path and system reason) when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// ReadFileBytes, then DecodeTextLines.
TextLines ReadTextFile(const std::filesystem::path& path);

}  // namespace nanakamado
