#include "settings/settings_file.h"

namespace nanakamado {
namespace {

constexpr char kProgram[] = "PROGRAM";
constexpr char kPosition[] = "POSITION";
constexpr char kMode[] = "MODE";
constexpr char kFont[] = "FONT";

std::string Numbered(const char* key, std::size_t pane) {
    return key + std::to_string(pane + 1);
}

}  // namespace

std::u16string VersionText() {
    std::u16string text = u"V";
    for (const char* c = NANAKAMADO_VERSION; *c != '\0'; ++c) text.push_back(static_cast<char16_t>(*c));
    return text;
}

StoredSettings ReadStoredSettings(const IniFile& file, const StoredSettings& current, int windowWidth,
                                  int windowHeight) {
    StoredSettings s = current;
    WindowPlacement& p = s.Placement;
    p.Flags = file.ReadInteger(kPosition, "Flags", p.Flags);
    p.ShowCmd = file.ReadInteger(kPosition, "ShowCmd", p.ShowCmd);
    p.MaxX = file.ReadInteger(kPosition, "MaxX", p.MaxX);
    p.MaxY = file.ReadInteger(kPosition, "MaxY", p.MaxY);
    p.Top = file.ReadInteger(kPosition, "Top", p.Top);
    p.Left = file.ReadInteger(kPosition, "Left", p.Left);
    p.Right = file.ReadInteger(kPosition, "Right", p.Left + windowWidth);
    p.Bottom = file.ReadInteger(kPosition, "Bottom", p.Top + windowHeight);
    s.State = file.ReadInteger(kPosition, "State", s.State);
    if (s.State < kStateNormal || s.State > kStateMaximised) s.State = kStateNormal;

    AppSettings& o = s.Options;
    o.MinIndex = file.ReadInteger(kMode, "MinIndex", o.MinIndex);
    o.MaxIndex = file.ReadInteger(kMode, "MaxIndex", o.MaxIndex);
    o.MinPosition = file.ReadInteger(kMode, "MinPosition", o.MinPosition);
    o.MaxPosition = file.ReadInteger(kMode, "MaxPosition", o.MaxPosition);
    o.InputSort = file.ReadBool(kMode, "InputSort", o.InputSort);
    o.OutputSort = file.ReadBool(kMode, "OutputSort", o.OutputSort);
    o.SaveStatus = file.ReadBool(kMode, "SaveStatus", o.SaveStatus);
    o.CloseQuery = file.ReadBool(kMode, "CloseQuery", o.CloseQuery);
    o.OpenFolder = file.ReadString(kMode, "OpenFolder", o.OpenFolder);

    for (std::size_t pane = 0; pane < s.Fonts.size(); ++pane) {
        PaneFont& font = s.Fonts[pane];
        font.Name = file.ReadString(kFont, Numbered("Name", pane), font.Name);
        font.Size = file.ReadInteger(kFont, Numbered("Size", pane), font.Size);
        // Only the low byte of the number is a style.
        font.Style = file.ReadInteger(kFont, Numbered("Style", pane), font.Style) & 0xFF;
        font.Color = file.ReadColour(kFont, Numbered("Color", pane)).value_or(font.Color);
    }
    return s;
}

std::vector<UnstoredValue> WriteStoredSettings(IniFile& file, const ProgramInfo& program, const StoredSettings& s) {
    std::vector<UnstoredValue> unstored;
    const auto text = [&](const char* section, const std::string& key, const std::u16string& value) {
        try {
            file.WriteString(section, key, value);
        } catch (const UnstorableValueError&) {
            unstored.push_back({section, key, value});
        }
    };
    text(kProgram, "Name", program.Name);
    text(kProgram, "Path", program.Path);
    text(kProgram, "Version", program.Version);

    file.EraseSection(kPosition);
    if (s.Options.SaveStatus) {
        const WindowPlacement& p = s.Placement;
        file.WriteInteger(kPosition, "Flags", p.Flags);
        file.WriteInteger(kPosition, "ShowCmd", p.ShowCmd);
        file.WriteInteger(kPosition, "MaxX", p.MaxX);
        file.WriteInteger(kPosition, "MaxY", p.MaxY);
        file.WriteInteger(kPosition, "Left", p.Left);
        file.WriteInteger(kPosition, "Top", p.Top);
        file.WriteInteger(kPosition, "Right", p.Right);
        file.WriteInteger(kPosition, "Bottom", p.Bottom);
        file.WriteInteger(kPosition, "State", s.State);
    }

    file.EraseSection(kMode);
    if (s.Options.SaveStatus) {
        const AppSettings& o = s.Options;
        file.WriteInteger(kMode, "MinIndex", o.MinIndex);
        file.WriteInteger(kMode, "MaxIndex", o.MaxIndex);
        file.WriteInteger(kMode, "MinPosition", o.MinPosition);
        file.WriteInteger(kMode, "MaxPosition", o.MaxPosition);
        file.WriteBool(kMode, "InputSort", o.InputSort);
        file.WriteBool(kMode, "OutputSort", o.OutputSort);
        file.WriteBool(kMode, "SaveStatus", o.SaveStatus);
        file.WriteBool(kMode, "CloseQuery", o.CloseQuery);
        text(kMode, "OpenFolder", o.OpenFolder);
    }

    file.EraseSection(kFont);
    if (s.Options.SaveStatus) {
        for (std::size_t pane = 0; pane < s.Fonts.size(); ++pane) {
            const PaneFont& font = s.Fonts[pane];
            text(kFont, Numbered("Name", pane), font.Name);
            file.WriteInteger(kFont, Numbered("Size", pane), font.Size);
            file.WriteInteger(kFont, Numbered("Style", pane), font.Style);
            file.WriteColour(kFont, Numbered("Color", pane), font.Color);
        }
    }
    return unstored;
}

}  // namespace nanakamado
