#include "settings/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "documents/atomic_file.h"
#include "documents/file_error.h"
#include "settings/colour_names.h"
#include "text/codepage.h"

namespace nanakamado {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A Shift-JIS lead byte: the byte after it belongs to the same character.
bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names compare without regard to the case of ASCII letters. In Shift-JIS a trail byte of a
// double-byte character is compared as it is, since it is no letter; in UTF-8 no byte of a
// multi-byte character is ASCII.
bool SameName(std::string_view a, std::string_view b, bool utf8) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!utf8 && IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// The name of a section header line ("[name]", blanks around it allowed), or nullopt.
std::optional<std::string_view> HeaderName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

struct Entry {
    std::string_view key, value;
};

// A "key=value" line; comments (";") and lines without "=" are none.
std::optional<Entry> EntryOf(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Entry{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

// At most limit bytes, without splitting a character.
std::string_view CutValue(std::string_view value, std::size_t limit, bool utf8) {
    if (value.size() <= limit) return value;
    std::size_t end = 0;
    if (utf8) {
        // Back to the start of the character that the limit splits: continuation bytes are 10xxxxxx.
        end = limit;
        while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
        return value.substr(0, end);
    }
    while (end < limit) {
        const std::size_t width = IsLeadByte(static_cast<unsigned char>(value[end])) ? 2 : 1;
        if (end + width > limit) break;
        end += width;
    }
    return value.substr(0, end);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::int32_t> ParseProfileInteger(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t magnitude = 0;
    if (!text.empty() && (text.front() == '$' || (text.size() >= 2 && text[0] == '0' && AsciiLower(text[1]) == 'x'))) {
        text.remove_prefix(text.front() == '$' ? 1 : 2);
        if (text.empty()) return std::nullopt;
        std::uint64_t bits = 0;
        for (const char c : text) {
            const int digit = HexDigit(c);
            if (digit < 0) return std::nullopt;
            bits = bits << 4 | static_cast<std::uint64_t>(digit);
            if (bits > 0xFFFFFFFFu) return std::nullopt;
        }
        // Eight hexadecimal digits are the 32 bits of the value, as colours use them.
        magnitude = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    } else {
        if (text.empty()) return std::nullopt;
        for (const char c : text) {
            if (c < '0' || c > '9') return std::nullopt;
            magnitude = magnitude * 10 + (c - '0');
            if (magnitude > std::int64_t{1} << 31) return std::nullopt;
        }
        if (!negative && magnitude > INT32_MAX) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

// Calls line(content, end) with each line of bytes: its content, and its end (CR LF, LF or a CR
// alone; nothing at the end of the bytes). No Shift-JIS trail byte is a CR or an LF, so a line
// never ends inside a character.
template <typename Line>
void ForEachLine(std::string_view bytes, Line line) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of("\r\n");
        if (end == std::string_view::npos) return line(bytes, std::string_view());
        const std::size_t next =
            bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? end + 2 : end + 1;
        line(bytes.substr(0, end), bytes.substr(end, next - end));
        bytes.remove_prefix(next);
    }
}

char16_t Utf16Unit(std::string_view bytes, std::size_t at, bool bigEndian) {
    const auto byte = [&](std::size_t i) { return static_cast<char16_t>(static_cast<unsigned char>(bytes[i])); };
    return bigEndian ? static_cast<char16_t>(byte(at) << 8 | byte(at + 1))
                     : static_cast<char16_t>(byte(at + 1) << 8 | byte(at));
}

std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t c : text) {
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The same for the units of UTF-16 bytes (an even number of them): CR and LF are the units
// U+000D and U+000A, which no surrogate holds.
template <typename Line>
void ForEachUtf16Line(std::string_view bytes, bool bigEndian, Line line) {
    const auto unit = [&](std::size_t at) { return Utf16Unit(bytes, at, bigEndian); };
    std::size_t start = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        const char16_t c = unit(at);
        if (c != u'\r' && c != u'\n') continue;
        const std::size_t next = c == u'\r' && at + 2 < bytes.size() && unit(at + 2) == u'\n' ? at + 4 : at + 2;
        line(bytes.substr(start, at - start), bytes.substr(at, next - at));
        start = next;
        at = next - 2;
    }
    if (start < bytes.size()) line(bytes.substr(start), std::string_view());
}

}  // namespace

IniFile IniFile::Parse(std::string_view bytes) {
    IniFile file;
    if (bytes.starts_with(kUtf8Mark)) {
        file.encoding_ = Encoding::Utf8;
        bytes.remove_prefix(kUtf8Mark.size());
    } else if (bytes.starts_with(kUtf16LEMark) || bytes.starts_with(kUtf16BEMark)) {
        file.encoding_ = bytes.starts_with(kUtf16LEMark) ? Encoding::Utf16LE : Encoding::Utf16BE;
        bytes.remove_prefix(kUtf16LEMark.size());
        if (bytes.size() % 2 != 0) {
            throw UnreadableIniError("UTF-16 のファイルですが、文字の途中で終わっています。");
        }
    }
    // Lines are kept as bytes in the file's own encoding and decoded only where a value is read,
    // so that a line nobody writes comes back as it was, whatever it holds.
    if (file.encoding_ == Encoding::Utf16LE || file.encoding_ == Encoding::Utf16BE) {
        const bool bigEndian = file.encoding_ == Encoding::Utf16BE;
        std::u16string units;
        ForEachUtf16Line(bytes, bigEndian, [&](std::string_view content, std::string_view end) {
            units.clear();
            for (std::size_t at = 0; at < content.size(); at += 2) units += Utf16Unit(content, at, bigEndian);
            file.lines_.push_back({EncodeUtf8(units), std::string(content), std::string(end)});
        });
    } else {
        ForEachLine(bytes, [&](std::string_view content, std::string_view end) {
            file.lines_.push_back({std::string(content), {}, std::string(end)});
        });
    }
    return file;
}

IniFile IniFile::Load(const std::filesystem::path& path) {
    if (const std::optional<FileError> refused = NotARegularFile(path, /*writing=*/false)) throw *refused;
    std::error_code kind;
    if (std::filesystem::is_directory(path, kind)) throw FileError(path, EISDIR);
    const auto tooLarge = [&] {
        return FileError(path, "設定ファイルとしては大きすぎます（" + std::to_string(kIniFileLimit / (1024 * 1024)) +
                                   " MB まで）。");
    };
    std::string bytes;
#ifndef _WIN32
    // Not blocking: what was checked above may have been swapped for a named pipe meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};  // the normal first run
        throw FileError(path, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        throw FileError(path, code);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw NotARegularFile(path, /*writing=*/false).value_or(FileError(path, EISDIR));
    }
    // Read to one byte past the limit, so that a file grown since fstat still counts as too large.
    bytes.resize(std::min<std::uintmax_t>(static_cast<std::uintmax_t>(info.st_size), kIniFileLimit) + 1);
    std::size_t filled = 0;
    for (;;) {
        const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            throw FileError(path, code);
        }
        filled += static_cast<std::size_t>(n);
        if (n == 0 || filled > kIniFileLimit) break;
        if (filled == bytes.size()) bytes.resize(std::min<std::size_t>(bytes.size() * 2, kIniFileLimit + 1));
    }
    ::close(fd);
    if (filled > kIniFileLimit) throw tooLarge();
    bytes.resize(filled);
#else
    std::error_code sized;
    if (std::filesystem::file_size(path, sized) > kIniFileLimit && !sized) throw tooLarge();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int code = errno;
        std::error_code ignored;
        if (!std::filesystem::exists(path, ignored)) return {};  // the normal first run
        throw FileError(path, code);
    }
    bytes.resize(kIniFileLimit + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) throw FileError(path, errno);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kIniFileLimit) throw tooLarge();
#endif
    try {
        return Parse(bytes);
    } catch (const UnreadableIniError& e) {
        throw FileError(path, e.what());
    }
}

std::string IniFile::Bytes() const {
    const bool utf16 = encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE;
    const bool bigEndian = encoding_ == Encoding::Utf16BE;
    const auto encoded = [&](std::string_view text) {
        return utf16 ? Utf16Bytes(DecodeUtf8(text), bigEndian) : std::string(text);
    };
    const std::string crLf = encoded("\r\n");
    std::string bytes(encoding_ == Encoding::Utf8      ? kUtf8Mark
                      : encoding_ == Encoding::Utf16LE ? kUtf16LEMark
                      : encoding_ == Encoding::Utf16BE ? kUtf16BEMark
                                                       : std::string_view());
    const std::string* lastEnd = &crLf;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.written) {
            bytes += encoded(line.text);
            bytes += crLf;
            continue;
        }
        bytes += utf16 ? line.utf16 : line.text;
        if (!line.end.empty()) lastEnd = &line.end;
        bytes += line.end.empty() && i + 1 < lines_.size() ? *lastEnd : line.end;
    }
    return bytes;
}

void IniFile::Save(const std::filesystem::path& path) const {
    WriteFileAtomically(path, Bytes());
}

IniFile::Line IniFile::Written(std::string text) {
    return {std::move(text), {}, {}, /*written=*/true};
}

std::optional<IniFile::Range> IniFile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = HeaderName(lines_[i].text);
        if (!name || !SameName(*name, section, Unicode())) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !HeaderName(lines_[end].text)) ++end;
        return Range{i, i + 1, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniFile::FindKey(const Range& range, std::string_view key) const {
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const auto entry = EntryOf(lines_[i].text);
        if (entry && SameName(entry->key, key, Unicode())) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::ReadBytes(std::string_view section, std::string_view key) const {
    const auto range = FindSection(section);
    if (!range) return std::nullopt;
    const auto line = FindKey(*range, key);
    if (!line) return std::nullopt;
    return std::string(CutValue(EntryOf(lines_[*line].text)->value, kIniValueLimit, Unicode()));
}

std::optional<std::u16string> IniFile::ReadString(std::string_view section, std::string_view key) const {
    const auto bytes = ReadBytes(section, key);
    if (!bytes) return std::nullopt;
    return Unicode() ? DecodeUtf8(*bytes) : DecodeCp932(*bytes);
}

std::u16string IniFile::ReadString(std::string_view section, std::string_view key, std::u16string_view fallback) const {
    auto value = ReadString(section, key);
    return value ? std::move(*value) : std::u16string(fallback);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
    const auto bytes = ReadBytes(section, key);
    if (!bytes) return fallback;
    return ParseProfileInteger(*bytes).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

std::optional<std::uint32_t> IniFile::ReadColour(std::string_view section, std::string_view key) const {
    const auto bytes = ReadBytes(section, key);
    if (!bytes) return std::nullopt;
    if (const auto named = ColourFromName(*bytes)) return named;
    if (const auto number = ParseProfileInteger(*bytes)) return static_cast<std::uint32_t>(*number);
    return std::nullopt;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::u16string_view value) {
    std::string bytes;
    try {
        bytes = EncodeCp932(value);
    } catch (const UnmappableCharacterError& error) {
        throw UnstorableValueError(std::string(key) + ": " + CodePointName(error.Character()) +
                                   " has no Shift-JIS form");
    }
    WriteBytes(section, key, Unicode() ? EncodeUtf8(value) : bytes);
}

void IniFile::WriteBytes(std::string_view section, std::string_view key, std::string_view value) {
    // A line break would end the entry early and could start a section of its own.
    if (value.find_first_of("\r\n") != std::string_view::npos) {
        throw UnstorableValueError(std::string(key) + ": a value cannot hold a line break");
    }
    std::string line = std::string(key) + "=" + std::string(value);
    const auto range = FindSection(section);
    if (!range) {
        // A new section goes at the end, after a blank line that sets it apart.
        if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(Written({}));
        lines_.push_back(Written("[" + std::string(section) + "]"));
        lines_.push_back(Written(std::move(line)));
        return;
    }
    if (const auto existing = FindKey(*range, key)) {
        lines_[*existing] = Written(std::move(line));
        return;
    }
    // A new key follows the section's last entry, before the blank lines that close the section.
    std::size_t at = range->end;
    while (at > range->begin && Trim(lines_[at - 1].text).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Written(std::move(line)));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteBytes(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteBytes(section, key, value ? "1" : "0");
}

void IniFile::WriteColour(std::string_view section, std::string_view key, std::uint32_t value) {
    WriteBytes(section, key, ColourToText(value));
}

void IniFile::EraseSection(std::string_view section) {
    // One pass, however many sections of the name there are.
    bool erasing = false;
    std::erase_if(lines_, [&](const Line& line) {
        if (const auto name = HeaderName(line.text)) erasing = SameName(*name, section, Unicode());
        return erasing;
    });
}

std::vector<std::string> IniFile::SectionNames() const {
    std::vector<std::string> names;
    for (const auto& line : lines_) {
        if (const auto name = HeaderName(line.text)) names.emplace_back(*name);
    }
    return names;
}

}  // namespace nanakamado
