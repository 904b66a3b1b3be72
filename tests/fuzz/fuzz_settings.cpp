// libFuzzer target: arbitrary bytes read as a settings file, every key read, the file written back
// with and without the saved state, and read and written again. The first write keeps every byte
// of the sections the program does not own; the second run writes the bytes of the first, and
// every value reads the same.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_file.h"
#include "settings/settings_file.h"

namespace {

using namespace nanakamado;

bool SameStored(const StoredSettings& a, const StoredSettings& b) {
    const AppSettings& x = a.Options;
    const AppSettings& y = b.Options;
    return a.Placement == b.Placement && a.State == b.State && a.Fonts == b.Fonts && x.MinIndex == y.MinIndex &&
           x.MaxIndex == y.MaxIndex && x.MinPosition == y.MinPosition && x.MaxPosition == y.MaxPosition &&
           x.InputSort == y.InputSort && x.OutputSort == y.OutputSort && x.SaveStatus == y.SaveStatus &&
           x.CloseQuery == y.CloseQuery && x.OpenFolder == y.OpenFolder;
}

// The file's units: bytes, or the 16-bit units of a file with a UTF-16 mark (after the mark).
struct Units {
    std::string_view bytes;
    std::size_t width = 1;
    bool bigEndian = false;
    std::size_t Count() const { return bytes.size() / width; }
    char32_t At(std::size_t i) const {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
        if (width == 1) return byte(i);
        return bigEndian ? char32_t{byte(2 * i)} << 8 | byte(2 * i + 1) : char32_t{byte(2 * i + 1)} << 8 | byte(2 * i);
    }
};

Units UnitsOf(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return {bytes.substr(2), 2, bytes[0] == '\xFE'};
    if (bytes.starts_with("\xEF\xBB\xBF")) return {bytes.substr(3)};
    return {bytes};
}

bool OwnedName(const std::vector<char32_t>& name) {
    for (const std::string_view owned : {"PROGRAM", "POSITION", "MODE", "FONT"}) {
        bool same = name.size() == owned.size();
        for (std::size_t i = 0; same && i < name.size(); ++i) {
            const char32_t c = name[i] >= 'a' && name[i] <= 'z' ? name[i] - 'a' + 'A' : name[i];
            same = c == static_cast<char32_t>(owned[i]);
        }
        if (same) return true;
    }
    return false;
}

// Whether the line of units [begin, end) is a section header of a section the program owns;
// nullopt when it is no header. A header is "[name]" with blanks allowed around the line and
// the name, cut at the first "]".
std::optional<bool> OwnedHeader(const Units& u, std::size_t begin, std::size_t end) {
    const auto blank = [&](std::size_t i) { return u.At(i) == ' ' || u.At(i) == '\t'; };
    while (begin < end && blank(begin)) ++begin;
    if (begin == end || u.At(begin) != '[') return std::nullopt;
    std::size_t close = begin + 1;
    while (close < end && u.At(close) != ']') ++close;
    if (close == end) return std::nullopt;
    std::size_t first = begin + 1;
    std::size_t last = close;
    while (first < last && blank(first)) ++first;
    while (last > first && blank(last - 1)) --last;
    std::vector<char32_t> name;
    for (std::size_t i = first; i < last; ++i) name.push_back(u.At(i));
    return OwnedName(name);
}

// What the program does not own, piece by piece in file order, as the file's bytes: the lines
// before the first section, and each section (its header to the next header) of a name that
// is none of the program's. Lines end at CR LF, LF or a CR alone.
std::vector<std::string> UnownedPieces(std::string_view file) {
    const Units u = UnitsOf(file);
    std::vector<std::string> pieces(1);
    bool owned = false;
    std::size_t start = 0;
    while (start < u.Count()) {
        std::size_t end = start;
        while (end < u.Count() && u.At(end) != '\r' && u.At(end) != '\n') ++end;
        std::size_t next = end;
        if (next < u.Count()) next += u.At(next) == '\r' && next + 1 < u.Count() && u.At(next + 1) == '\n' ? 2 : 1;
        if (const std::optional<bool> header = OwnedHeader(u, start, end)) {
            owned = *header;
            if (!owned) pieces.emplace_back();
        }
        if (!owned) pieces.back() += u.bytes.substr(start * u.width, (next - start) * u.width);
        start = next;
    }
    return pieces;
}

// The first write changed no byte the program does not own. Only the last such piece, which the
// sections the program appended follow, may have gained what sets them apart: a line end for
// its last line, when that ended the file without one, then a blank line (CR LF).
bool KeepsWhatItDoesNotOwn(std::string_view before, std::string_view after) {
    const std::vector<std::string> was = UnownedPieces(before);
    const std::vector<std::string> is = UnownedPieces(after);
    if (was.size() != is.size()) return false;
    for (std::size_t i = 0; i + 1 < was.size(); ++i) {
        if (is[i] != was[i]) return false;
    }
    const std::string& old = was.back();
    if (!is.back().starts_with(old)) return false;
    const Units file = UnitsOf(after);
    const Units added{std::string_view(is.back()).substr(old.size()), file.width, file.bigEndian};
    const Units kept{old, file.width, file.bigEndian};
    const bool lastLineEnded =
        kept.Count() == 0 || kept.At(kept.Count() - 1) == '\r' || kept.At(kept.Count() - 1) == '\n';
    std::size_t at = 0;
    const auto lineEnd = [&] {
        if (at < added.Count() && added.At(at) == '\r') {
            ++at;
            if (at < added.Count() && added.At(at) == '\n') ++at;
            return true;
        }
        if (at < added.Count() && added.At(at) == '\n') return ++at, true;
        return false;
    };
    if (!lastLineEnded) {
        if (added.Count() == 0) return true;
        if (!before.ends_with(old) || !lineEnd()) return false;
    }
    if (at == added.Count()) return true;
    return added.Count() - at == 2 && added.At(at) == '\r' && added.At(at + 1) == '\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniFile file;
    try {
        file = IniFile::Parse(bytes);
    } catch (const UnreadableIniError&) {
        // Refused only when a UTF-16 file ends inside a character.
        if (UnitsOf(bytes).width != 2 || bytes.size() % 2 == 0) __builtin_trap();
        return 0;
    }
    // Lines are kept: one pass through the writer is the fixed point of the next.
    const std::string written = file.Bytes();
    if (IniFile::Parse(written).Bytes() != written) __builtin_trap();

    StoredSettings defaults;
    defaults.Options = DefaultAppSettings(u"/opt/nanakamado/");
    StoredSettings read = ReadStoredSettings(file, defaults, 527, 550);
    if (read.State < kStateNormal || read.State > kStateMaximised) __builtin_trap();
    for (const PaneFont& font : read.Fonts) {
        if (font.Style < 0 || font.Style > 0xFF) __builtin_trap();
        if (font.Size < 1 || font.Size > kLargestFontSize) __builtin_trap();
        for (const char16_t c : font.Name) {
            if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) __builtin_trap();
        }
    }

    const ProgramInfo program{u"nanakamado", u"/opt/nanakamado/", VersionText()};
    for (const bool save : {false, true}) {
        read.Options.SaveStatus = save;
        IniFile copy = file;
        const bool allStored = WriteStoredSettings(copy, program, read).empty();
        const std::string first = copy.Bytes();
        if (!KeepsWhatItDoesNotOwn(bytes, first)) __builtin_trap();
        IniFile back = IniFile::Parse(first);
        if (back.Bytes() != first) __builtin_trap();
        const StoredSettings again = ReadStoredSettings(back, defaults, 527, 550);
        // Saved, everything the file could hold comes back as it was read.
        if (save && allStored && !SameStored(again, read)) __builtin_trap();
        if (!save && !back.ReadBytes("PROGRAM", "Version")) __builtin_trap();
        // The next run writes what it read: the same bytes, once a value left out has its default.
        WriteStoredSettings(back, program, again);
        const std::string second = back.Bytes();
        if (allStored && second != first) __builtin_trap();
        IniFile third = IniFile::Parse(second);
        WriteStoredSettings(third, program, ReadStoredSettings(third, defaults, 527, 550));
        if (third.Bytes() != second) __builtin_trap();
    }
    return 0;
}
