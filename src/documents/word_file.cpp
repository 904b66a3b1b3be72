/*
 * Turns lines or pane text into Shift-JIS bytes and writes them to a file. Pane text is split and
 * joined again with CR LF, so mixed line ends come out alike. Encoding finishes before
 * WriteFileAtomically is called, so a character that cannot be encoded leaves the target
 * untouched.
 */
#include "documents/word_file.h"

#include "documents/atomic_file.h"
#include "documents/text_reader.h"
#include "text/codepage.h"

namespace nanakamado {

WordFileEncodingError::WordFileEncodingError(std::size_t line, char32_t character)
    : std::runtime_error(std::to_string(line) + " 行目の文字 " + CodePointName(character) +
                         " は Shift-JIS で書けません。"),
      line_(line),
      character_(character) {}

std::string EncodeWordFile(const std::vector<std::u16string>& lines, bool finalBreak) {
    std::u16string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (finalBreak || i + 1 < lines.size()) text += u"\r\n";
    }
    try {
        return EncodeCp932(text);  // one converter for the whole text: far cheaper than one per line
    } catch (const UnmappableCharacterError& e) {
        std::size_t line = 1;
        for (std::size_t i = 0; i < e.Offset(); ++i) line += text[i] == u'\n' ? 1 : 0;
        throw WordFileEncodingError(line, e.Character());
    }
}

std::string EncodeWordFile(std::u16string_view paneText) {
    const bool finalBreak = !paneText.empty() && (paneText.back() == u'\n' || paneText.back() == u'\r');
    return EncodeWordFile(SplitLines(paneText), finalBreak);
}

void WriteWordFile(const std::filesystem::path& path, std::u16string_view paneText) {
    WriteFileAtomically(path, EncodeWordFile(paneText));
}

}  // namespace nanakamado
