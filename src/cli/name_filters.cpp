#include "cli/name_filters.h"

#include <unicode/uregex.h>

#include <algorithm>
#include <stdexcept>

#include "text/codepage.h"
#include "text/normalise.h"
#include "text/word_characters.h"

namespace nanakamado::cli {
namespace {

URegularExpression* OpenPattern(std::u16string_view pattern, UParseError& where, UErrorCode& status) {
    return uregex_open(pattern.data(), static_cast<int32_t>(pattern.size()), 0, &where, &status);
}

}  // namespace

std::optional<std::u16string> FilterText(std::string_view utf8) {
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
    std::string reason = u_errorName(status);
    if (where.offset >= 0) reason += "、" + std::to_string(where.offset + 1) + " 文字目";
    return reason;
}

struct NameFilters::Pattern {
    URegularExpression* expression = nullptr;
    ~Pattern() { uregex_close(expression); }
};

NameFilters::NameFilters(const FilterOptions& options) : options_(options) {
    if (!options.match) return;
    pattern_ = std::make_unique<Pattern>();
    UParseError where{};
    UErrorCode status = U_ZERO_ERROR;
    pattern_->expression = OpenPattern(*options.match, where, status);
    if (U_FAILURE(status)) throw std::invalid_argument("invalid regular expression");
}

NameFilters::~NameFilters() = default;

bool NameFilters::Pass(std::u16string_view name) {
    const auto holds = [&](const std::u16string& part) { return name.find(part) != std::u16string_view::npos; };
    if (!options_.startsWith.empty() &&
        std::none_of(options_.startsWith.begin(), options_.startsWith.end(),
                     [&](const std::u16string& start) { return name.starts_with(start); })) {
        return false;
    }
    if (!options_.endsWith.empty() && std::none_of(options_.endsWith.begin(), options_.endsWith.end(),
                                                   [&](const std::u16string& end) { return name.ends_with(end); })) {
        return false;
    }
    if (!std::all_of(options_.contains.begin(), options_.contains.end(), holds)) return false;
    if (std::any_of(options_.excludes.begin(), options_.excludes.end(), holds)) return false;
    if (pattern_) {
        UErrorCode status = U_ZERO_ERROR;
        uregex_setText(pattern_->expression, name.data(), static_cast<int32_t>(name.size()), &status);
        const bool found = uregex_find(pattern_->expression, 0, &status) != 0;
        // A match that cannot be worked out (ICU's stack or time limits) lets nothing through.
        if (U_FAILURE(status) || !found) return false;
    }
    return true;
}

}  // namespace nanakamado::cli
