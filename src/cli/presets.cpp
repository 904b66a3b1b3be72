/*
 * Scans a folder for .txt files, sorts them by name and then fills in descriptions from the index
 * beside them. Lookup by name is a linear search over that list, and the folder to scan is worked
 * out from the executable's path.
 */
#include "cli/presets.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace nanakamado::cli {

std::vector<Preset> FindPresets(const std::filesystem::path& folder) {
    std::vector<Preset> presets;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() != ".txt" || !it->is_regular_file(error)) continue;
        presets.push_back(Preset{path.stem().string(), path, {}});
    }
    std::sort(presets.begin(), presets.end(), [](const Preset& a, const Preset& b) { return a.name < b.name; });
    // Without an index the first getline fails, so the presets are still returned, with empty
    // descriptions.
    std::ifstream index(folder / "index.tsv");
    for (std::string line; std::getline(index, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        // A name the index lists twice keeps its last description; one without a .txt file is
        // passed over.
        for (Preset& preset : presets) {
            if (preset.name == line.substr(0, tab)) preset.description = line.substr(tab + 1);
        }
    }
    return presets;
}

std::optional<Preset> FindPreset(const std::vector<Preset>& presets, const std::string& name) {
    for (const Preset& preset : presets) {
        if (preset.name == name) return preset;
    }
    return std::nullopt;
}

std::filesystem::path PresetFolderFor(const std::filesystem::path& executable, const std::string& binToPresets) {
    const std::filesystem::path folder = executable.parent_path();
    std::error_code error;
    for (const std::filesystem::path& candidate : {folder / "presets", folder / binToPresets}) {
        // From /opt/x/bin with "../share/p", the second candidate comes back as /opt/x/share/p.
        if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
    }
    return {};
}

}  // namespace nanakamado::cli
