// libFuzzer target: arbitrary bytes read as a settings file, every key read, the file written back
// with and without the saved state, and read and written again: the second run writes the bytes of
// the first, and every value reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniFile file = IniFile::Parse(bytes);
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
