// Progress reporting for long loops: called once per unit of work (a line, a walk), so that
// the caller can process pending events and ask for an abort.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace nanakamado {

// Returns false to ask the loop to stop. Called for every unit, so it must be cheap;
// wrap costly work (event processing, drawing) in ProgressThrottle.
using ProgressFn = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Passes a call on to the wrapped callback at most once per interval; other calls cost a
// counter test, and only every 64th reads the clock.
class ProgressThrottle {
public:
    using Clock = std::chrono::steady_clock;

    ProgressThrottle(ProgressFn callback, Clock::duration interval)
        : callback_(std::move(callback)), interval_(interval) {}

    bool operator()(std::uint64_t done, std::uint64_t total) {
        if (!callback_) return true;
        if ((++calls_ & 63U) != 0) return true;
        const auto now = Clock::now();
        if (now - last_ < interval_) return true;
        last_ = now;
        return callback_(done, total);
    }

    ProgressFn AsFunction() {
        return [this](std::uint64_t done, std::uint64_t total) { return (*this)(done, total); };
    }

private:
    ProgressFn callback_;
    Clock::duration interval_;
    Clock::time_point last_ = Clock::now();
    std::uint64_t calls_ = 0;
};

inline bool ReportProgress(const ProgressFn& progress, std::uint64_t done, std::uint64_t total) {
    return !progress || progress(done, total);
}

}  // namespace nanakamado
