#include "cli/signals.h"

#include <csignal>

#include "documents/atomic_file.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace nanakamado::cli {
namespace {

// Read and written by the handler: lock-free, so safe there.
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<bool> interruptRequested{false};
std::atomic<bool> interruptsTaken{false};
#if defined(__unix__) || defined(__APPLE__)
bool progressMayShow = false;  // standard error is a terminal
#endif

#if defined(SIGBUS) && (defined(__unix__) || defined(__APPLE__))
extern "C" void InputShrank(int) {
    static const char message[] = "nanakamado-cli: 読み込み中に入力ファイルが短くなりました。\n";
    const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
    static_cast<void>(written);  // nothing more can be done about a failed report
    ::_exit(1);
}
#endif

extern "C" void Interrupted(int) {
    if (interruptsTaken.load()) {
        interruptRequested.store(true);
        return;
    }
#if defined(__unix__) || defined(__APPLE__)
    if (progressMayShow) {
        static const char clear[] = "\r\x1b[K";
        const ssize_t written = ::write(STDERR_FILENO, clear, sizeof clear - 1);
        static_cast<void>(written);
    }
#endif
    // Ended by the signal itself, as the shell expects of a tool that Ctrl-C stops.
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
}

}  // namespace

void SetUpSignals() {
    IgnoreFileSizeSignal();
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_DFL);
#endif
#if defined(SIGBUS) && (defined(__unix__) || defined(__APPLE__))
    std::signal(SIGBUS, InputShrank);
#endif
#if defined(__unix__) || defined(__APPLE__)
    progressMayShow = isatty(STDERR_FILENO) != 0;
#endif
    if (std::signal(SIGINT, Interrupted) == SIG_IGN) std::signal(SIGINT, SIG_IGN);
}

const std::atomic<bool>& InterruptFlag() {
    return interruptRequested;
}

void TakeInterrupts() {
    interruptsTaken.store(true);
}

}  // namespace nanakamado::cli
