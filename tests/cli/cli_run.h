// Runs the command-line tool in-process, on a string for standard input, for the CLI tests.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace nanakamado::test {

struct RunResult {
    int status;
    std::string out;
    std::string err;
    cli::RunRecord record;  // what the run found, as data
};

inline RunResult RunCli(const std::vector<std::string>& args, const std::string& input = "",
                        const cli::CliEnvironment& environment = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    cli::RunRecord record;
    const int status = cli::Run(args, in, out, err, environment, &record);
    return {status, out.str(), err.str(), std::move(record)};
}

inline std::vector<std::string> OutputLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The arguments quoted, for traces.
inline std::string Joined(const std::vector<std::string>& args) {
    std::string joined;
    for (const auto& arg : args) joined += (joined.empty() ? "" : " ") + ('"' + arg + '"');
    return joined;
}

}  // namespace nanakamado::test
