// nanakamado-cli: extraction, analysis and generation from the command line.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/run_record.h"

namespace nanakamado::cli {

// The tool's name, as its messages begin.
inline constexpr const char* kProgram = "nanakamado-cli";
// The exit status of a run the user interrupted, as a shell gives a tool that SIGINT ended.
inline constexpr int kInterruptedStatus = 130;

struct CliEnvironment {
    bool progressOnTerminal = false;     // standard error is a terminal: show progress of long runs
    std::filesystem::path presetFolder;  // the presets' folder; empty when there is none
    // How long --names may walk without --max-walks or --time-limit (tests shorten it).
    std::chrono::milliseconds namesTimeBound = std::chrono::seconds(kDefaultNamesSeconds);
    // Where progress goes instead of the terminal (the browser's page): the label the terminal
    // shows, what is done and the total (0 when not known), at most five times a second.
    std::function<void(const std::string& label, std::uint64_t done, std::uint64_t total)> progress;
    // Set when the user asks the run to stop (Ctrl-C, signals.h): generate then ends its walks,
    // writes the names found and ends with status 130. None: no such request comes.
    const std::atomic<bool>* interrupt = nullptr;
};

// args excludes the program name. Exit status: 0 success, 1 an input failed (or a --match ran
// away before any name was found), 2 bad usage, 3 fewer names than --names asked, the time limit
// reached or a --match that ran away (the names found are written), 130 the walks interrupted
// (the names found are written). record, when given, receives
// what the run found and how it ended, as data.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const CliEnvironment& environment = {}, RunRecord* record = nullptr);

}  // namespace nanakamado::cli
