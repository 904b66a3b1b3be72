#include <unistd.h>

#include <csignal>
#include <iostream>

#include "cli/cli.h"
#include "cli/fd_stream.h"

int main(int argc, char** argv) {
    // A reader that goes away ends the tool at once and quietly, as it ends other tools, even
    // when the parent left SIGPIPE ignored.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_DFL);
#endif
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
