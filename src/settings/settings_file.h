// What the settings file keeps between runs, as plain data: the options, the main window's
// placement and the three pane fonts. The window maps it onto its widgets; this file knows only
// the file's sections, keys and order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/app_settings.h"
#include "settings/colour_names.h"
#include "settings/ini_file.h"

namespace nanakamado {

// The main window's placement in screen coordinates of its frame. Flags, ShowCmd, MaxX and MaxY
// have no meaning here: they are kept as read and written back.
struct WindowPlacement {
    std::int32_t Flags = 0;
    std::int32_t ShowCmd = 1;
    std::int32_t MaxX = -1;
    std::int32_t MaxY = -1;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool operator==(const WindowPlacement&) const = default;
};

enum WindowState : int { kStateNormal = 0, kStateMinimised = 1, kStateMaximised = 2 };

enum FontStyleBits : int { kStyleBold = 1, kStyleItalic = 2, kStyleUnderline = 4, kStyleStrikeOut = 8 };

inline constexpr char16_t kPaneFaceName[] = u"ＭＳ ゴシック";

// The largest font size in points, as the Windows font dialog takes it: the font chooser takes no
// more, and a size from the file is held to the same range.
inline constexpr std::int32_t kLargestFontSize = 1638;

struct PaneFont {
    std::u16string Name = kPaneFaceName;
    std::int32_t Size = 9;   // points
    std::int32_t Style = 0;  // FontStyleBits
    std::uint32_t Color = kColourWindowText;
    bool operator==(const PaneFont&) const = default;
};

struct StoredSettings {
    AppSettings Options;
    WindowPlacement Placement;
    std::int32_t State = kStateNormal;
    bool FrameStored = false;       // read: the file held all four edges of the frame
    std::array<PaneFont, 3> Fonts;  // input, word and result pane
};

// The PROGRAM section: written on every close.
struct ProgramInfo {
    std::u16string Name;     // the executable's file name
    std::u16string Path;     // its folder, with a trailing separator
    std::u16string Version;  // "V1.8"
};

// The version text of the PROGRAM section and the version box.
std::u16string VersionText();

// Reads every key over current, which holds the defaults: the window's placement with Left and
// Top centred on the primary screen, the designed state and fonts, the default options. Right and
// Bottom default to the Left and Top read plus the window's size. A colour that is neither a name
// nor an integer keeps its default; a State outside 0–2 is normal. A pane's font size outside 1 to
// kLargestFontSize, and a face name that is empty or holds a control character, keep their
// defaults: no pane can show them. Option values are not checked against their ranges.
StoredSettings ReadStoredSettings(const IniFile& file, const StoredSettings& current, int windowWidth,
                                  int windowHeight);

// A value the file could not hold (a character without a Shift-JIS form): its key was left out.
struct UnstoredValue {
    std::string section;
    std::string key;
    std::u16string value;
    std::string label;  // what the user is told the key holds (UTF-8), or empty
    bool operator==(const UnstoredValue&) const = default;
};

// Writes PROGRAM, then erases POSITION, MODE and FONT and, when Options.SaveStatus is set, writes
// them again in their order. A value the file cannot hold leaves its key out, so that nothing
// false is written and its default comes back; such values are returned, in file order.
std::vector<UnstoredValue> WriteStoredSettings(IniFile& file, const ProgramInfo& program,
                                               const StoredSettings& settings);

}  // namespace nanakamado
