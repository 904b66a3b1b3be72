// Reading a text file into lines.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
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

// The encoding to read bytes in: the one chosen, or else the one DetectEncoding finds. A UTF-16
// choice takes the byte order of a byte-order mark, little-endian without one.
TextEncoding ChooseEncoding(std::string_view bytes, std::optional<TextEncoding> chosen = std::nullopt);

// Decodes the bytes in ChooseEncoding's encoding and splits them into lines. A zero byte (in
// UTF-16 a zero character) ends the text.
TextLines DecodeTextLines(std::string_view bytes, std::optional<TextEncoding> chosen = std::nullopt);

// The same lines, handed to line() one at a time (the view lasts until the next call), so that
// a large text can be scanned without holding all its lines. Returns the encoding read.
TextEncoding ForEachTextLine(std::string_view bytes, const std::function<void(std::u16string_view)>& line,
                             std::optional<TextEncoding> chosen = std::nullopt);

// The bytes of the text proper in the given encoding: without byte-order mark and, but for
// UTF-16, cut at the first zero byte.
std::string_view TextBytes(std::string_view bytes, TextEncoding encoding);

// The whole file's bytes; throws FileError (path and system reason) when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// ReadFileBytes, then DecodeTextLines.
TextLines ReadTextFile(const std::filesystem::path& path);

}  // namespace nanakamado
