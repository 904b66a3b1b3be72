#include "ui/operation.h"

#include <QCoreApplication>

namespace nanakamado::ui {

OperationScope::OperationScope(OperationTracker& tracker, std::function<void()> onLastEnded)
    : tracker_(tracker), epoch_(tracker.Supersede()), onLastEnded_(std::move(onLastEnded)) {
    ++tracker_.running_;
}

OperationScope::~OperationScope() {
    if (--tracker_.running_ == 0 && onLastEnded_) onLastEnded_();
}

EventPump::EventPump(std::function<void()> flush, std::function<bool()> keepGoing)
    : flush_(std::move(flush)), keepGoing_(std::move(keepGoing)) {
    slice_.start();
}

SlicePacing& Pacing() {
    static SlicePacing pacing;
    return pacing;
}

bool EventPump::PumpWhenDue() {
    // The clock costs about as much as scanning a short line: read it every fourth call.
    const int slice = Pacing().milliseconds;
    if (slice > 0 && ((++calls_ & 3U) != 0 || slice_.elapsed() < slice)) return true;
    return PumpNow();
}

bool EventPump::PumpNow() {
    if (flush_) flush_();
    if (Pacing().onSlice) {
        // A copy: the hook may replace itself.
        const std::function<void()> hook = Pacing().onSlice;
        hook();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    slice_.restart();
    return !keepGoing_ || keepGoing_();
}

}  // namespace nanakamado::ui
