/*
 * Moves settings between an IniFile in memory and StoredSettings; loading and saving the file is
 * left to the caller. Both directions walk the table in settings_keys.h with a generic lambda,
 * where the field's type picks the IniFile call, so reading and writing agree on keys and kinds.
 * Reading depends on the table's order, because Right and Bottom take their defaults from the Left
 * and Top read before them.
 */
#include "settings/settings_file.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "settings/settings_keys.h"

namespace nanakamado {
namespace {

// A coordinate plus a size, held within 32 bits: a hand-edited coordinate may lie at the limit.
std::int32_t Plus(std::int32_t coordinate, int size) {
    // Added in 64 bits, as a 32-bit sum could overflow: 2147483600 plus 800 is held at 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{coordinate} + size, INT32_MIN, INT32_MAX));
}

// A face name a font can have: not blank, and no control character (C0, DEL or C1).
bool UsableFaceName(std::u16string_view name) {
    const bool control =
        std::any_of(name.begin(), name.end(), [](char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); });
    // An empty name counts as blank too, since the search then finds nothing.
    const bool blank = name.find_first_not_of(u" \u3000") == std::u16string_view::npos;
    return !control && !blank;
}

}  // namespace

const char* SectionName(SettingsSection section) {
    switch (section) {
        case SettingsSection::Program: return "PROGRAM";
        case SettingsSection::Position: return "POSITION";
        case SettingsSection::Mode: return "MODE";
        case SettingsSection::Font: return "FONT";
    }
    return "";
}

std::u16string VersionText() {
    std::u16string text = u"V";
    for (const char* c = NANAKAMADO_VERSION; *c != '\0'; ++c) text.push_back(static_cast<char16_t>(*c));
    return text;
}

StoredSettings ReadStoredSettings(const IniFile& file, const StoredSettings& current, int windowWidth,
                                  int windowHeight) {
    // The lambda's field refers into s, so later rows see what earlier ones have read.
    StoredSettings s = current;
    int frameEdges = 0;
    const auto read = [&](SettingsSection section, std::string_view key, auto& field, unsigned traits, const char*) {
        using Field = std::remove_reference_t<decltype(field)>;
        const char* name = SectionName(section);
        // Counts keys that are present, not valid: "Left=abc" counts as an edge though it reads as
        // the default.
        if ((traits & kFrameEdge) != 0 && file.ReadBytes(name, key)) ++frameEdges;
        if constexpr (std::is_same_v<Field, std::int32_t>) {
            std::int32_t fallback = field;
            // With Left=100 in the file, a width of 800 and no Right, Right becomes 900.
            if ((traits & kDefaultLeftPlusWidth) != 0) fallback = Plus(s.Placement.Left, windowWidth);
            if ((traits & kDefaultTopPlusHeight) != 0) fallback = Plus(s.Placement.Top, windowHeight);
            field = file.ReadInteger(name, key, fallback);
            if ((traits & kLowByte) != 0) field &= 0xFF;
            if ((traits & kWindowState) != 0 && (field < kStateNormal || field > kStateMaximised)) field = kStateNormal;
            // field has been overwritten by now; fallback still holds the value from before the
            // read.
            if ((traits & kFontSize) != 0 && (field < 1 || field > kLargestFontSize)) field = fallback;
        } else if constexpr (std::is_same_v<Field, bool>) {
            field = file.ReadBool(name, key, field);
        } else if constexpr (std::is_same_v<Field, std::uint32_t>) {
            field = file.ReadColour(name, key).value_or(field);
        } else {
            std::u16string value = file.ReadString(name, key, field);
            if ((traits & kFaceName) == 0 || UsableFaceName(value)) field = std::move(value);
        }
    };
    ForEachSettingsKey(s, read);
    s.FrameStored = frameEdges == 4;
    return s;
}

std::vector<UnstoredValue> WriteStoredSettings(IniFile& file, const ProgramInfo& program, const StoredSettings& s) {
    std::vector<UnstoredValue> unstored;
    const auto write = [&](SettingsSection section, std::string_view key, const auto& value, unsigned,
                           const char* label) {
        using Value = std::remove_cvref_t<decltype(value)>;
        const char* name = SectionName(section);
        if constexpr (std::is_same_v<Value, std::int32_t>) {
            file.WriteInteger(name, key, value);
        } else if constexpr (std::is_same_v<Value, bool>) {
            file.WriteBool(name, key, value);
        } else if constexpr (std::is_same_v<Value, std::uint32_t>) {
            file.WriteColour(name, key, value);
        } else {
            try {
                // A refused value changes nothing in the file, and the walk goes on with the next
                // key. The key is copied below because it may view a temporary string, such as
                // "Name" + n in the table.
                file.WriteString(name, key, value);
            } catch (const UnstorableValueError&) {
                // Left out: nothing false is written, and the default comes back.
                unstored.push_back({name, std::string(key), value, label});
            }
        }
    };
    ForEachProgramKey(program, write);
    // Every section the program keeps is erased, and written again only when it is to be kept; what
    // other tools keep in the file stays.
    for (const SettingsSection section : {SettingsSection::Position, SettingsSection::Mode, SettingsSection::Font}) {
        // Erasing before writing also keeps an older value from surviving under a key whose new
        // value is refused.
        file.EraseSection(SectionName(section));
    }
    // When SaveStatus is off the sections stay erased, so the next read returns the defaults, with
    // FrameStored false.
    if (s.Options.SaveStatus) ForEachSettingsKey(s, write);
    return unstored;
}

}  // namespace nanakamado
