#include <iostream>
#include <unistd.h>

#include "cli/cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    nanakamado::cli::CliEnvironment environment;
    environment.progressOnTerminal = isatty(STDERR_FILENO) != 0;
    return nanakamado::cli::Run(args, std::cin, std::cout, std::cerr, environment);
}
