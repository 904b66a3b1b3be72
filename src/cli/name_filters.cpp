/*
 * Tests candidate names against the user's filters, running the regular expression through ICU
 * under a step limit and an optional deadline. FilterText and PatternError check option values
 * beforehand; NameFilters then compiles the pattern once and reuses it in Check, after the cheaper
 * text tests. Check sets the text and match state of that one expression, so two threads must not
 * share a NameFilters.
 */
#include "cli/name_filters.h"

#include <unicode/uregex.h>

#include <algorithm>
#include <stdexcept>

#include "text/codepage.h"
#include "text/normalise.h"
#include "text/word_characters.h"

namespace nanakamado::cli {
namespace {

// The length is passed along, so the pattern needs no terminating zero. The caller owns the result
// and must close it.
URegularExpression* OpenPattern(std::u16string_view pattern, UParseError& where, UErrorCode& status) {
    return uregex_open(pattern.data(), static_cast<int32_t>(pattern.size()), 0, &where, &status);
}

}  // namespace

std::optional<std::u16string> FilterText(std::string_view utf8) {
    // Normalising comes first, so that half-width kana are widened before the character test and
    // spaces alone count as empty.
    std::u16string text = NormaliseLine(DecodeUtf8(utf8));
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsWordCharacter)) return std::nullopt;
    return text;
}

std::optional<std::string> PatternError(std::u16string_view pattern) {
    UParseError where{};
    UErrorCode status = U_ZERO_ERROR;
    // Compiled just for its status and closed at once; NameFilters compiles the pattern again for
    // its own use.
    URegularExpression* expression = OpenPattern(pattern, where, status);
    uregex_close(expression);
    if (U_SUCCESS(status)) return std::nullopt;
    std::string reason = u_errorName(status);
    // ICU counts from 0 and the message from 1: offset 4 is shown as character 5. A negative
    // offset gives no position.
    if (where.offset >= 0) reason += "、" + std::to_string(where.offset + 1) + " 文字目";
    return reason;
}

// Owns the compiled expression. ICU holds this object's address as the callback's context, so it
// must stay in one place, which the unique_ptr ensures.
struct NameFilters::Pattern {
    URegularExpression* expression = nullptr;
    std::optional<Clock::time_point> deadline;
    ~Pattern() { uregex_close(expression); }

    // Asked by ICU every time-limit unit of a match: false stops it.
    static UBool BeforeDeadline(const void* context, int32_t) {
        // The deadline can be read without a test because the callback is set only when there is
        // one.
        return Clock::now() < *static_cast<const Pattern*>(context)->deadline;
    }
};

NameFilters::NameFilters(const FilterOptions& options, std::optional<Clock::time_point> deadline) : options_(options) {
    if (!options.match) return;
    pattern_ = std::make_unique<Pattern>();
    pattern_->deadline = deadline;
    UParseError where{};
    UErrorCode status = U_ZERO_ERROR;
    pattern_->expression = OpenPattern(*options.match, where, status);
    // ICU calls do nothing once status holds a failure, so the single test below covers opening,
    // limit and callback. If it throws, pattern_ still closes the expression.
    uregex_setTimeLimit(pattern_->expression, kMatchTimeLimit, &status);
    if (deadline) uregex_setMatchCallback(pattern_->expression, &Pattern::BeforeDeadline, pattern_.get(), &status);
    if (U_FAILURE(status)) throw std::invalid_argument("invalid regular expression");
}

// Defined here because the unique_ptr needs the complete Pattern to delete it.
NameFilters::~NameFilters() = default;

Verdict NameFilters::Check(std::u16string_view name) {
    const auto holds = [&](const std::u16string& part) { return name.find(part) != std::u16string_view::npos; };
    // An empty list sets no condition; without this test none_of would be true for it and reject
    // every name.
    if (!options_.startsWith.empty() &&
        std::none_of(options_.startsWith.begin(), options_.startsWith.end(),
                     [&](const std::u16string& start) { return name.starts_with(start); })) {
        return Verdict::Fail;
    }
    if (!options_.endsWith.empty() && std::none_of(options_.endsWith.begin(), options_.endsWith.end(),
                                                   [&](const std::u16string& end) { return name.ends_with(end); })) {
        return Verdict::Fail;
    }
    // No test for empty lists is needed here: all_of is true and any_of false when there is
    // nothing to look at.
    if (!std::all_of(options_.contains.begin(), options_.contains.end(), holds)) return Verdict::Fail;
    if (std::any_of(options_.excludes.begin(), options_.excludes.end(), holds)) return Verdict::Fail;
    if (pattern_) {
        UErrorCode status = U_ZERO_ERROR;
        // ICU refers to the name's characters without copying them, so they must stay in place
        // until the search below is over.
        uregex_setText(pattern_->expression, name.data(), static_cast<int32_t>(name.size()), &status);
        const bool found = uregex_find(pattern_->expression, 0, &status) != 0;
        // Both stops are failure codes too, so they must be told apart before the general test, or
        // they would pass for a plain Fail and the search would go on.
        if (status == U_REGEX_TIME_OUT) return Verdict::MatchTooLong;
        if (status == U_REGEX_STOPPED_BY_CALLER) return Verdict::TimeUp;
        // A match ICU cannot work out otherwise (its backtracking stack full) lets nothing through.
        if (U_FAILURE(status) || !found) return Verdict::Fail;
    }
    return Verdict::Pass;
}

}  // namespace nanakamado::cli
