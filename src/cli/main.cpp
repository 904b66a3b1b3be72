#include <unistd.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif
#ifdef _WIN32  // after windows.h, whose types it uses
#include <shellapi.h>
#endif

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/cli.h"
#include "cli/fd_stream.h"
#include "cli/presets.h"
#include "cli/signals.h"

namespace {

// The executable's own path, where the system tells it; else as it was started.
std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code error;
#ifdef _WIN32
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) break;
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
#else
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return executable;
#endif
    return std::filesystem::absolute(argv0, error);
}

// The arguments in UTF-8. Windows hands a program's main() its arguments in the system's code
// page, where a name in another script is lost; its wide command line holds every character.
std::vector<std::string> Arguments(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        std::vector<std::string> args;
        for (int i = 1; i < count; ++i) {
            const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
            std::string arg(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
            arg.resize(arg.size() - 1);  // the terminating zero
            args.push_back(std::move(arg));
        }
        LocalFree(wide);
        return args;
    }
#endif
    return std::vector<std::string>(argv + 1, argv + argc);
}

// Bytes in and out as they are: Windows' C library would otherwise end each line of the output
// with CR LF and end the input at its first 0x1A byte.
void UseBinaryStandardStreams() {
#ifdef _WIN32
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) _setmode(fd, _O_BINARY);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    nanakamado::cli::SetUpSignals();
    UseBinaryStandardStreams();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args = Arguments(argc, argv);
    nanakamado::cli::CliEnvironment environment;
    environment.progressOnTerminal = isatty(STDERR_FILENO) != 0;
    environment.interrupt = &nanakamado::cli::InterruptFlag();
    environment.presetFolder = nanakamado::cli::PresetFolderFor(ExecutablePath(argv[0]), NANAKAMADO_BIN_TO_PRESETS);
    // Over the descriptors themselves, so that a failed read or write keeps its reason.
    nanakamado::cli::FdStreamBuffer inBuffer(STDIN_FILENO);
    nanakamado::cli::FdStreamBuffer outBuffer(STDOUT_FILENO);
    std::istream in(&inBuffer);
    std::ostream out(&outBuffer);
    return nanakamado::cli::Run(args, in, out, std::cerr, environment);
}
