// nanakamado-cli: extraction, analysis and generation from the command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace nanakamado::cli {

struct CliEnvironment {
    bool progressOnTerminal = false;     // standard error is a terminal: show progress of long runs
    std::filesystem::path presetFolder;  // the presets' folder; empty when there is none
    // Where progress goes instead of the terminal (the browser's page): the label the terminal
    // shows, what is done and the total (0 when not known), at most five times a second.
    std::function<void(const std::string& label, std::uint64_t done, std::uint64_t total)> progress;
};

// args excludes the program name. Exit status: 0 success, 1 an input failed, 2 bad usage, 3 fewer
// names than --names asked or the time limit reached (the names found are written).
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const CliEnvironment& environment = {});

}  // namespace nanakamado::cli
