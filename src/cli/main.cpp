#include <unistd.h>

#include <iostream>

#include "cli/cli.h"
#include "cli/fd_stream.h"
#include "cli/signals.h"

int main(int argc, char** argv) {
    nanakamado::cli::SetUpSignals();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    nanakamado::cli::CliEnvironment environment;
    environment.progressOnTerminal = isatty(STDERR_FILENO) != 0;
    // Over the descriptors themselves, so that a failed read or write keeps its reason.
    nanakamado::cli::FdStreamBuffer inBuffer(STDIN_FILENO);
    nanakamado::cli::FdStreamBuffer outBuffer(STDOUT_FILENO);
    std::istream in(&inBuffer);
    std::ostream out(&outBuffer);
    return nanakamado::cli::Run(args, in, out, std::cerr, environment);
}
