// An INI file with the semantics of the Windows private-profile functions, held as the file's own
// lines so that everything the program does not touch is written back unchanged.
//
// Section and key names match without regard to letter case; the first section and the first key
// of a name count. Keys and values are read without the blanks around them. A value is read up to
// 2047 bytes. File bytes are Windows Shift-JIS, bytes that are no Shift-JIS reading as U+FFFD;
// lines end in CR LF, LF or CR alone when read, as other editors leave them. A line the program
// does not write keeps its bytes, its line end included; a line it writes ends in CR LF.
// A file that starts with a byte-order mark, as an editor may save it, is in that encoding as a
// whole: UTF-8, or UTF-16 of either byte order (Notepad's "Unicode"). It is read, and written
// back with its mark, in that encoding; what is no such text reads as U+FFFD. One encoding for
// the whole file, the same for reading and writing, and every line that is not written kept byte
// for byte: a value reads the same on every run, and the file stays as its editor saved it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nanakamado {

// The longest value a read returns, in bytes.
inline constexpr std::size_t kIniValueLimit = 2047;

// A file that cannot be taken as a settings file without changing bytes it holds.
class UnreadableIniError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;  // the reason, in Japanese (UTF-8)
};

// The largest settings file read, in bytes. The program's own file is a few kilobytes, and under
// 100 KB even with every value at the read limit; 4 MiB leaves room for sections of other tools
// while bounding the memory and time that a hostile file costs at start.
inline constexpr std::uintmax_t kIniFileLimit = 4 * 1024 * 1024;

class IniFile {
public:
    IniFile() = default;
    // Throws UnreadableIniError for a UTF-16 file that ends inside a character: whatever the
    // program wrote after it would be read out of step.
    static IniFile Parse(std::string_view bytes);
    // The file's content; a missing file is an empty one. Throws FileError when it cannot be read,
    // when it is no regular file (a named pipe or a device is never opened, so that reading it
    // neither waits for a writer nor runs on without end), when it holds more than
    // kIniFileLimit bytes, or when Parse refuses it.
    static IniFile Load(const std::filesystem::path& path);

    // The byte-order mark, then every line with its line end. A line that ended the file without
    // one and now has lines after it takes the line end of the last line read before it that had
    // one (CR LF when none had).
    std::string Bytes() const;
    // Writes Bytes() through the atomic writer; throws FileError, the file then being as it was.
    void Save(const std::filesystem::path& path) const;

    // The value's bytes (cut at kIniValueLimit), UTF-8 in a file of Unicode, or nullopt when the
    // section or key is missing.
    std::optional<std::string> ReadBytes(std::string_view section, std::string_view key) const;
    std::optional<std::u16string> ReadString(std::string_view section, std::string_view key) const;
    std::u16string ReadString(std::string_view section, std::string_view key, std::u16string_view fallback) const;
    // A missing key, an empty value or one that is no integer gives fallback.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
    // An integer with fallback 0 or 1; any non-zero value is true.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
    // A colour name or an integer; nullopt when missing or neither.
    std::optional<std::uint32_t> ReadColour(std::string_view section, std::string_view key) const;

    // Creates the section and the key as needed. A value that the file cannot hold (a character
    // without a Shift-JIS form, a line break) throws UnstorableValueError and changes nothing. The
    // same values are refused in a UTF-8 or UTF-16 file, so that a setting never depends on how an
    // editor saved the file.
    void WriteString(std::string_view section, std::string_view key, std::u16string_view value);
    void WriteBytes(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void WriteColour(std::string_view section, std::string_view key, std::uint32_t value);

    // Removes the section's header and every line up to the next section, for every section of that name.
    void EraseSection(std::string_view section);

    // Names of the sections in file order, as written in the file.
    std::vector<std::string> SectionNames() const;

private:
    enum class Encoding { ShiftJis, Utf8, Utf16LE, Utf16BE };
    struct Line {
        // Without its line end, as names and values are read: Shift-JIS bytes, or UTF-8 in a
        // file of Unicode.
        std::string text;
        std::string utf16;     // of a UTF-16 file: the line's own bytes, as read
        std::string end;       // its line end as the file holds it; empty where the file ended
        bool written = false;  // by the program: encoded from text, ended by CR LF
    };
    // Index range [begin, end) of the first section's body (the lines after its header), if any.
    struct Range {
        std::size_t header, begin, end;
    };
    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;

    // Names and values are UTF-8 in the file's lines.
    bool Unicode() const { return encoding_ != Encoding::ShiftJis; }
    static Line Written(std::string text);

    std::vector<Line> lines_;
    Encoding encoding_ = Encoding::ShiftJis;
};

class UnstorableValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Integer as the profile reads it: leading blanks, an optional sign, then decimal digits or "$"
// or "0x" and hexadecimal digits (at most 32 bits, taken as a two's-complement value), and nothing after.
std::optional<std::int32_t> ParseProfileInteger(std::string_view text);

}  // namespace nanakamado
