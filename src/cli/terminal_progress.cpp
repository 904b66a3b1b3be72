/*
 * Reports a step's progress either to the environment's receiver or as one terminal line rewritten
 * in place, which Clear and the destructor erase.
 */
#include "cli/terminal_progress.h"

#include <ostream>

namespace nanakamado::cli {

TerminalProgress::TerminalProgress(std::ostream& err, const CliEnvironment& environment)
    : err_(err), enabled_(environment.progressOnTerminal), receiver_(environment.progress) {}

TerminalProgress::~TerminalProgress() {
    Clear();
}

void TerminalProgress::Clear() {
    if (shown_) err_ << "\r\x1b[K" << std::flush;
    shown_ = false;
}

ProgressFn TerminalProgress::For(std::string label) {
    if (!enabled_ && !receiver_) return {};
    label_ = std::move(label);
    throttle_ = std::make_unique<ProgressThrottle>(
        [this](std::uint64_t done, std::uint64_t total) {
            if (receiver_) {
                receiver_(label_, done, total);
                return true;
            }
            // Counted from construction, not from the call of For, so a step begun five seconds in
            // waits no further second.
            if (Clock::now() - start_ < std::chrono::seconds(1)) return true;
            shown_ = true;
            err_ << '\r' << label_ << ' ' << done;
            if (total != 0) err_ << '/' << total;  // a streamed input's length is not known ahead
            // Erases the tail of a longer earlier line, such as one with a longer label.
            err_ << "\x1b[K" << std::flush;
            return true;
        },
        std::chrono::milliseconds(200));
    if (receiver_) receiver_(label_, 0, 0);  // the phase's label at once
    return throttle_->AsFunction();
}

}  // namespace nanakamado::cli
