// The tests a new name must pass before it counts, beside the length limits: how it starts and
// ends, what it holds and what it must not, and a regular expression (ICU's syntax).
#pragma once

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

class NameFilters {
public:
    explicit NameFilters(const FilterOptions& options);  // options.match must be a valid pattern
    ~NameFilters();
    NameFilters(const NameFilters&) = delete;
    NameFilters& operator=(const NameFilters&) = delete;

    bool Pass(std::u16string_view name);

private:
    struct Pattern;
    FilterOptions options_;
    std::unique_ptr<Pattern> pattern_;
};

}  // namespace nanakamado::cli
