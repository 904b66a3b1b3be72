// libFuzzer target: arbitrary bytes read as a settings file, every key read, the file written back
// with and without the saved state, and read again.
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
    }

    const ProgramInfo program{u"nanakamado", u"/opt/nanakamado/", VersionText()};
    for (const bool save : {false, true}) {
        read.Options.SaveStatus = save;
        IniFile copy = file;
        WriteStoredSettings(copy, program, read);
        const IniFile back = IniFile::Parse(copy.Bytes());
        const StoredSettings again = ReadStoredSettings(back, defaults, 527, 550);
        // Saved, everything the file could hold comes back as it was read.
        if (save && WriteStoredSettings(copy, program, read).empty() && !SameStored(again, read)) __builtin_trap();
        if (!save && !back.ReadBytes("PROGRAM", "Version")) __builtin_trap();
    }
    return 0;
}
