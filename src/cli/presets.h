// The word lists that ship with the program (presets): NAME.txt in one folder, one katakana word a
// line, described in that folder's index.tsv (NAME, a tab, a description a line).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nanakamado::cli {

struct Preset {
    std::string name;
    std::filesystem::path file;
    std::string description;  // UTF-8; empty when the index has none
};

// The presets in folder, by name; none when the folder does not exist.
std::vector<Preset> FindPresets(const std::filesystem::path& folder);

// The preset called name, if there is one.
std::optional<Preset> FindPreset(const std::vector<Preset>& presets, const std::string& name);

// Where the presets are: beside the executable when it runs from its build folder (the build
// copies them there), else in the installed data folder, at binToPresets from the executable's
// folder. Empty when neither exists.
std::filesystem::path PresetFolderFor(const std::filesystem::path& executable, const std::string& binToPresets);

}  // namespace nanakamado::cli
