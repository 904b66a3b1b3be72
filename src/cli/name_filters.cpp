#include "cli/name_filters.h"

#include <unicode/uregex.h>

#include <algorithm>
#include <cstdint>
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

// What each fault ICU finds in a pattern is, in words (ICU's own names of them are English).
struct PatternFault {
    UErrorCode code;
    const char* text;
};

constexpr PatternFault kPatternFaults[] = {
    {U_REGEX_RULE_SYNTAX, "記号の使い方に誤りがあります"},
    {U_REGEX_BAD_ESCAPE_SEQUENCE, "「\\」のあとが、使える書き方ではありません"},
    {U_REGEX_PROPERTY_SYNTAX, "文字の種類の指定「\\p{…}」「[:…:]」が正しくありません"},
    {U_REGEX_UNIMPLEMENTED, "この書き方には対応していません"},
    {U_REGEX_MISMATCHED_PAREN, "「(」と「)」の数が合いません"},
    {U_REGEX_NUMBER_TOO_BIG, "数が大きすぎます"},
    {U_REGEX_BAD_INTERVAL, "回数の指定「{…}」の書き方が正しくありません"},
    {U_REGEX_MAX_LT_MIN, "回数の指定「{最小,最大}」の最大が最小より小さくなっています"},
    {U_REGEX_INVALID_BACK_REF, "後方参照「\\1」などの番号に当たる「(…)」がありません"},
    {U_REGEX_INVALID_FLAG, "「(?…)」の中のフラグが正しくありません"},
    {U_REGEX_LOOK_BEHIND_LIMIT,
     "後読み「(?<=…)」「(?<!…)」の中では、長さの決まらない繰り返し「*」「+」などを使えません"},
    {U_REGEX_SET_CONTAINS_STRING, "「[…]」の中には 1 文字ずつしか入れられません"},
    {U_REGEX_OCTAL_TOO_BIG, "8 進数の文字コードが大きすぎます"},
    {U_REGEX_MISSING_CLOSE_BRACKET, "「[」を閉じる「]」がありません"},
    {U_REGEX_INVALID_RANGE, "文字の範囲「[…-…]」の始まりが終わりより後ろです"},
    {U_REGEX_PATTERN_TOO_BIG, "正規表現が長すぎます"},
    {U_REGEX_INVALID_CAPTURE_GROUP_NAME, "「(?<名前>…)」の名前が正しくないか、その名前の「(…)」がありません"},
};

// The fault in words; one without words of its own (ICU's internal faults, a character name
// \N{…} that it does not know) by its number.
std::string PatternFaultText(UErrorCode status) {
    for (const PatternFault& fault : kPatternFaults) {
        if (fault.code == status) return fault.text;
    }
    return "エラー番号 " + std::to_string(static_cast<int>(status));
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
    URegularExpression* expression = OpenPattern(pattern, where, status);
    uregex_close(expression);
    if (U_SUCCESS(status)) return std::nullopt;
    std::string reason = PatternFaultText(status);
    // ICU counts lines from 1, and characters in the line from 1 up to the one where it found the
    // fault; a fault it finds nowhere in particular has line 0.
    if (where.line > 0) {
        reason += "、";
        if (where.line > 1) reason += std::to_string(where.line) + " 行目の ";
        reason += std::to_string(std::max<std::int32_t>(where.offset, 1)) + " 文字目";
    }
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
