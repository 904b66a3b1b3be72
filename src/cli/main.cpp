#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/cli.h"
#include "cli/fd_stream.h"
#include "cli/presets.h"
#include "cli/signals.h"

int main(int argc, char** argv) {
    nanakamado::cli::SetUpSignals();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    nanakamado::cli::CliEnvironment environment;
    environment.progressOnTerminal = isatty(STDERR_FILENO) != 0;
    environment.interrupt = &nanakamado::cli::InterruptFlag();
    // The executable's own path, where the system tells it; else as it was started.
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) executable = std::filesystem::absolute(argv[0], error);
    environment.presetFolder = nanakamado::cli::PresetFolderFor(executable, NANAKAMADO_BIN_TO_PRESETS);
    // Over the descriptors themselves, so that a failed read or write keeps its reason.
    nanakamado::cli::FdStreamBuffer inBuffer(STDIN_FILENO);
    nanakamado::cli::FdStreamBuffer outBuffer(STDOUT_FILENO);
    std::istream in(&inBuffer);
    std::ostream out(&outBuffer);
    return nanakamado::cli::Run(args, in, out, std::cerr, environment);
}
