/*
 * Sets how the process reacts to signals, with a handler for SIGBUS that reports and exits.
 */
#include "cli/signals.h"

#include <csignal>

#include "documents/atomic_file.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace nanakamado::cli {
namespace {

#if defined(SIGBUS) && (defined(__unix__) || defined(__APPLE__))
// Uses just write and _exit, which are async-signal-safe; streams or exit could meet state the
// interrupted code holds. Returning would repeat the faulting access.
extern "C" void InputShrank(int) {
    static const char message[] = "nanakamado-cli: 読み込み中に入力ファイルが短くなりました。\n";
    const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
    static_cast<void>(written);  // nothing more can be done about a failed report
    ::_exit(1);
}
#endif

}  // namespace

void SetUpSignals() {
    IgnoreFileSizeSignal();
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_DFL);
#endif
#if defined(SIGBUS) && (defined(__unix__) || defined(__APPLE__))
    std::signal(SIGBUS, InputShrank);
#endif
}

}  // namespace nanakamado::cli
