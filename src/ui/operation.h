// Long operations (extraction, analysis, walks) process pending events in time slices, so
// commands can run nested inside them. A command that replaces what a running operation works
// on (New, Extract, Generate, clearing the word pane) supersedes it: when control returns to
// the superseded operation it stops at once and leaves the panes as the newer command set them.
#pragma once

#include <QElapsedTimer>
#include <functional>

namespace nanakamado::ui {

class OperationTracker {
public:
    // Marks the start of a command that supersedes every running operation.
    int Supersede() { return ++epoch_; }
    int Running() const { return running_; }

private:
    friend class OperationScope;
    int epoch_ = 0;
    int running_ = 0;
};

class OperationScope {
public:
    OperationScope(OperationTracker& tracker, std::function<void()> onLastEnded);
    ~OperationScope();
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

    bool Superseded() const { return tracker_.epoch_ != epoch_; }

private:
    OperationTracker& tracker_;
    int epoch_;
    std::function<void()> onLastEnded_;
};

// Lets the window handle its pending events about every 15 ms; cheap between slices.
class EventPump {
public:
    // flush runs before the events are processed (to show what the slice produced);
    // keepGoing is asked afterwards.
    EventPump(std::function<void()> flush, std::function<bool()> keepGoing);
    // Processes the pending events when a slice is due (cheap otherwise); true while the
    // operation should go on.
    bool PumpWhenDue();
    // Processes the pending events now, whatever the time; true while the operation should go on.
    bool PumpNow();

private:
    std::function<void()> flush_;
    std::function<bool()> keepGoing_;
    QElapsedTimer slice_;
    unsigned calls_ = 0;
};

inline constexpr int kSliceMilliseconds = 15;

// How long operations share the thread with the event loop. Tests make every step a slice and
// act at a chosen slice through the hook, so that what must happen during a run happens inside
// it, however fast the machine.
struct SlicePacing {
    int milliseconds = kSliceMilliseconds;  // 0: every step is a slice
    std::function<void()> onSlice;          // runs at each slice, before the events are processed
};
SlicePacing& Pacing();

}  // namespace nanakamado::ui
