// The tests a new name must pass before it counts, beside the length limits: how it starts and
// ends, what it holds and what it must not, and a regular expression (ICU's syntax).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nanakamado::cli {

struct FilterOptions {
    std::vector<std::u16string> startsWith;  // any of them
    std::vector<std::u16string> endsWith;    // any of them
    std::vector<std::u16string> contains;    // all of them
    std::vector<std::u16string> excludes;    // none of them
    std::optional<std::u16string> match;     // found anywhere in the name

    bool Empty() const {
        return startsWith.empty() && endsWith.empty() && contains.empty() && excludes.empty() && !match;
    }
};

// A filter's text as names are compared with it: normalised as word lines are (trimmed,
// half-width kana widened). Nothing when what is left is empty or holds a character no name can
// hold (only katakana, ー and ・ spell names).
std::optional<std::u16string> FilterText(std::string_view utf8);

// Why ICU cannot use pattern as a regular expression, or nothing when it can.
std::optional<std::string> PatternError(std::u16string_view pattern);

// How long the match of one name may run, in ICU's time-limit units of about ten thousand steps
// of its matcher (well under a second here): a pattern that backtracks without end on a name,
// such as ^(ア+)+イ on a long run of ア, is stopped there instead of running for ever. The bound
// counts steps, not time, so that it stops the same match on every machine.
inline constexpr std::int32_t kMatchTimeLimit = 1000;

enum class Verdict {
    Pass,
    Fail,
    MatchTooLong,  // the pattern's match ran past kMatchTimeLimit
    TimeUp,        // the deadline came during the match
};

class NameFilters {
public:
    using Clock = std::chrono::steady_clock;
    // options.match must be a valid pattern. A match still running at the deadline, when there
    // is one, is stopped.
    explicit NameFilters(const FilterOptions& options, std::optional<Clock::time_point> deadline = std::nullopt);
    ~NameFilters();
    NameFilters(const NameFilters&) = delete;
    NameFilters& operator=(const NameFilters&) = delete;

    Verdict Check(std::u16string_view name);

private:
    struct Pattern;
    FilterOptions options_;
    std::unique_ptr<Pattern> pattern_;
};

}  // namespace nanakamado::cli
