// Progress of the long steps of a run (extracting, analysing, choosing, generating), on the
// terminal or handed to a front end's receiver.
#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <string>

#include "base/progress.h"
#include "cli/cli.h"

namespace nanakamado::cli {

// On a terminal: nothing during the first second, then a line rewritten at most five times a
// second. Or handed to the environment's receiver from the start.
class TerminalProgress {
public:
    TerminalProgress(std::ostream& err, const CliEnvironment& environment);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // Takes the progress line away, before a message is written below it.
    void Clear();
    // The progress of a step that the label names ("生成中..."); empty when nothing shows it.
    ProgressFn For(std::string label);

private:
    using Clock = std::chrono::steady_clock;
    std::ostream& err_;
    bool enabled_;
    decltype(CliEnvironment::progress) receiver_;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now();
    std::string label_;
    std::unique_ptr<ProgressThrottle> throttle_;
};

}  // namespace nanakamado::cli
