// Every key of the settings file in one table: its section, its name, how it is read, the field
// of StoredSettings that it fills, and what the user is told it holds. Reading, writing and the
// window's placement keys all come from here. The field's type says the kind of value:
// std::int32_t an integer, bool a Boolean, std::u16string a text, std::uint32_t a colour. Adding
// a setting is a field and one row.
#pragma once

#include <cstdint>
#include <string>

#include "settings/settings_file.h"

namespace nanakamado {

enum class SettingsSection { Program, Position, Mode, Font };

// The section's name as the file holds it.
const char* SectionName(SettingsSection section);

// What reading a key does beyond taking its value, or its default when it is missing or no value
// of its kind. The default is the field's value before reading unless a trait says otherwise.
enum KeyTraits : unsigned {
    kPlainKey = 0,
    kFrameEdge = 1,             // Left, Top, Right, Bottom: the stored frame is all four
    kDefaultLeftPlusWidth = 2,  // missing: Left as read plus the window's width
    kDefaultTopPlusHeight = 4,  // missing: Top as read plus the window's height
    kLowByte = 8,               // only the low byte counts (the style bits)
    kWindowState = 16,          // 0, 1 or 2; anything else reads as normal
    kFontSize = 32,             // 1 to kLargestFontSize points; anything else reads as the default
    kFaceName = 64,             // a face: a blank name, or one with a control character, reads as the default
};

// Calls visit(section, key, field, traits, label) for every key of s, in the order the file holds
// them. Settings is StoredSettings or const StoredSettings. label (UTF-8) names the key to the
// user where a message may name it (a text the file cannot hold), or is empty.
template <typename Settings, typename Visit>
void ForEachSettingsKey(Settings& s, Visit&& visit) {
    using enum SettingsSection;
    visit(Position, "Flags", s.Placement.Flags, kPlainKey, "");
    visit(Position, "ShowCmd", s.Placement.ShowCmd, kPlainKey, "");
    visit(Position, "MaxX", s.Placement.MaxX, kPlainKey, "");
    visit(Position, "MaxY", s.Placement.MaxY, kPlainKey, "");
    visit(Position, "Left", s.Placement.Left, kFrameEdge, "");
    visit(Position, "Top", s.Placement.Top, kFrameEdge, "");
    visit(Position, "Right", s.Placement.Right, kFrameEdge | kDefaultLeftPlusWidth, "");
    visit(Position, "Bottom", s.Placement.Bottom, kFrameEdge | kDefaultTopPlusHeight, "");
    visit(Position, "State", s.State, kWindowState, "");

    visit(Mode, "MinIndex", s.Options.MinIndex, kPlainKey, "");
    visit(Mode, "MaxIndex", s.Options.MaxIndex, kPlainKey, "");
    visit(Mode, "MinPosition", s.Options.MinPosition, kPlainKey, "");
    visit(Mode, "MaxPosition", s.Options.MaxPosition, kPlainKey, "");
    visit(Mode, "InputSort", s.Options.InputSort, kPlainKey, "");
    visit(Mode, "OutputSort", s.Options.OutputSort, kPlainKey, "");
    visit(Mode, "SaveStatus", s.Options.SaveStatus, kPlainKey, "");
    visit(Mode, "CloseQuery", s.Options.CloseQuery, kPlainKey, "");
    visit(Mode, "OpenFolder", s.Options.OpenFolder, kPlainKey, "ファイルを開くフォルダー");

    // Pane by pane: Name1, Size1, Style1, Color1, then Name2 …
    constexpr const char* kFontLabels[] = {"入力ウィンドウのフォント", "抽出ウィンドウのフォント",
                                           "生成ウィンドウのフォント"};
    for (std::size_t pane = 0; pane < s.Fonts.size(); ++pane) {
        const std::string n = std::to_string(pane + 1);
        visit(Font, "Name" + n, s.Fonts[pane].Name, kFaceName, kFontLabels[pane]);
        visit(Font, "Size" + n, s.Fonts[pane].Size, kFontSize, "");
        visit(Font, "Style" + n, s.Fonts[pane].Style, kLowByte, "");
        visit(Font, "Color" + n, s.Fonts[pane].Color, kPlainKey, "");
    }
}

// The PROGRAM section's keys, written on every close and never read.
template <typename Visit>
void ForEachProgramKey(const ProgramInfo& program, Visit&& visit) {
    visit(SettingsSection::Program, "Name", program.Name, kPlainKey, "");
    visit(SettingsSection::Program, "Path", program.Path, kPlainKey, "");
    visit(SettingsSection::Program, "Version", program.Version, kPlainKey, "");
}

}  // namespace nanakamado
