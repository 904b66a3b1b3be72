#include "documents/text_reader.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace nanakamado {

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

TextLines DecodeTextLines(std::string_view bytes) {
    TextLines result;
    result.encoding = DetectEncoding(bytes);
    bytes.remove_prefix(ByteOrderMarkLength(bytes, result.encoding));
    const bool wide = result.encoding == TextEncoding::Utf16LE || result.encoding == TextEncoding::Utf16BE;
    if (!wide) bytes = bytes.substr(0, bytes.find('\0'));
    std::u16string text = DecodeText(bytes, result.encoding);
    if (wide) text.resize(std::min(text.size(), text.find(u'\0')));
    result.lines = SplitLines(text);
    return result;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    errno = 0;
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) throw FileError(path, SystemReason(errno));
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, n);
        if (n < sizeof buffer) {
            // A folder opens on some systems and fails only here, with EISDIR.
            if (std::ferror(file.get())) throw FileError(path, SystemReason(errno != 0 ? errno : EIO));
            break;
        }
    }
    return bytes;
}

TextLines ReadTextFile(const std::filesystem::path& path) { return DecodeTextLines(ReadFileBytes(path)); }

}  // namespace nanakamado
