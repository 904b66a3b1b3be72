#include "documents/text_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "documents/c_file.h"
#include "text/piece_decoder.h"

namespace nanakamado {

namespace {

// Calls line() with each line of text: ended by CR LF, a lone CR or a lone LF; the last needs no
// line end, and empty text has no lines.
template <typename LineFn>
void ForEachLineOf(std::u16string_view text, LineFn&& line) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        line(text.substr(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) line(text.substr(start));
}

// The lines of text that ICU decodes (UTF-16, EUC-JP, ISO-2022-JP), decoded in pieces of 64 KB:
// only a piece and the line it cuts are held, never the whole text (twice the bytes in UTF-16).
// wide: UTF-16, in which a zero character ends the text; nothing after it is decoded.
void ForEachDecodedLine(std::string_view bytes, TextEncoding encoding, bool wide,
                        const std::function<void(std::u16string_view)>& line) {
    constexpr std::size_t kPiece = 64 * 1024;
    PieceDecoder decoder(encoding);
    std::u16string decoded;
    std::u16string pending;  // the line that the pieces so far have not ended
    bool afterCr = false;    // the text so far ends with a CR, whose LF would start the next piece
    for (std::size_t start = 0; start < bytes.size(); start += kPiece) {
        decoder.Decode(bytes.substr(start, kPiece), start + kPiece >= bytes.size(), decoded);
        std::u16string_view text = decoded;
        const std::size_t zero = wide ? text.find(u'\0') : std::u16string_view::npos;
        if (zero != std::u16string_view::npos) text = text.substr(0, zero);
        if (afterCr && !text.empty()) {
            if (text.front() == u'\n') text.remove_prefix(1);
            afterCr = false;
        }
        const std::size_t lastEnd = text.find_last_of(u"\r\n");
        if (lastEnd == std::u16string_view::npos) {
            pending += text;
        } else {
            // Everything up to the last line end is whole lines.
            const std::u16string_view ended = text.substr(0, lastEnd + 1);
            if (pending.empty()) {
                ForEachLineOf(ended, line);
            } else {
                pending += ended;
                ForEachLineOf(pending, line);
            }
            afterCr = lastEnd + 1 == text.size() && text[lastEnd] == u'\r';
            pending.assign(text.substr(lastEnd + 1));
        }
        if (zero != std::u16string_view::npos) break;
    }
    if (!pending.empty()) line(pending);
}

}  // namespace

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    ForEachLineOf(text, [&lines](std::u16string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string_view TextBytes(std::string_view bytes, TextEncoding encoding) {
    bytes.remove_prefix(ByteOrderMarkLength(bytes, encoding));
    const bool wide = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
    return wide ? bytes : bytes.substr(0, bytes.find('\0'));
}

TextEncoding ChooseEncoding(std::string_view bytes, std::optional<TextEncoding> chosen) {
    if (!chosen) return DetectEncoding(bytes);
    if (*chosen == TextEncoding::Utf16LE || *chosen == TextEncoding::Utf16BE) {
        return bytes.substr(0, 2) == "\xFE\xFF" ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
    }
    return *chosen;
}

TextEncoding ForEachTextLine(std::string_view bytes, const std::function<void(std::u16string_view)>& line,
                             std::optional<TextEncoding> chosen) {
    const TextEncoding encoding = ChooseEncoding(bytes, chosen);
    const bool wide = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
    bytes = TextBytes(bytes, encoding);
    if (encoding == TextEncoding::Cp932 || encoding == TextEncoding::Utf8) {
        // CR and LF are never part of a Shift-JIS pair (trail bytes are 0x40 and above) nor of a
        // UTF-8 sequence, malformed ones included, so a piece of the bytes that ends after an LF
        // decodes to whole lines of the text. Decoding such pieces of about 64 KB into one reused
        // buffer spares the copy of the whole text and its memory, and the cost of a call for
        // every line of a word list.
        constexpr std::size_t kPiece = 64 * 1024;
        std::u16string decoded;
        const bool cp932 = encoding == TextEncoding::Cp932;
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t stop = bytes.size();
            if (bytes.size() - start > kPiece) {
                const std::size_t lf = bytes.substr(start, kPiece).rfind('\n');
                const std::size_t after = lf != std::string_view::npos ? start + lf : bytes.find('\n', start + kPiece);
                if (after != std::string_view::npos) stop = after + 1;
            }
            const std::string_view piece = bytes.substr(start, stop - start);
            if (cp932) {
                DecodeCp932Into(piece, decoded);
            } else {
                DecodeUtf8Into(piece, decoded);
            }
            ForEachLineOf(decoded, line);
            start = stop;
        }
        return encoding;
    }
    ForEachDecodedLine(bytes, encoding, wide, line);
    return encoding;
}

TextLines DecodeTextLines(std::string_view bytes, std::optional<TextEncoding> chosen) {
    TextLines result;
    result.encoding = ForEachTextLine(
        bytes, [&](std::u16string_view line) { result.lines.emplace_back(line); }, chosen);
    return result;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    errno = 0;
    const CFile file = OpenForReading(path);
    if (!file) throw FileError(path, errno);
    std::string bytes;
    const auto failed = [&] { return std::ferror(file.get()) != 0; };
    // The size is only a hint (what follows reads on to the end, wherever that is), but reading
    // straight into a buffer of that size spares copying each piece and regrowing the buffer.
    std::error_code unknownSize;
    const std::uintmax_t size = std::filesystem::file_size(path, unknownSize);
    if (!unknownSize && size > 0 && size < bytes.max_size()) {
        bytes.resize(static_cast<std::size_t>(size));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    }
    char buffer[1 << 16];
    while (!failed() && !std::feof(file.get())) bytes.append(buffer, std::fread(buffer, 1, sizeof buffer, file.get()));
    // A folder opens on some systems and fails only here, with EISDIR.
    if (failed()) throw FileError(path, errno != 0 ? errno : EIO);
    return bytes;
}

TextLines ReadTextFile(const std::filesystem::path& path) {
    return DecodeTextLines(ReadFileBytes(path));
}

}  // namespace nanakamado
