#include "text/kana_spelling.h"

#include <array>
#include <bitset>
#include <string_view>

#include "text/katakana_tables.h"

namespace nanakamado {
namespace {

constexpr std::u16string_view kSmallKana = u"ァィゥェォャュョッヮ";
constexpr std::u16string_view kVowels = u"アイウエオァィゥェォ";

bool In(std::u16string_view set, char16_t c) {
    return set.find(c) != std::u16string_view::npos;
}

bool IsEdge(char16_t c) {
    return c == kBoundaryMark || c == kMiddleDot;
}

// The first and the last character that symbol s spells (■ for the boundary).
char16_t FirstSpelled(int s) {
    const char16_t c = SymbolChar(s);
    const int row = PlaceholderRow(c);
    return row >= 0 ? SyllableTable()[static_cast<std::size_t>(row)].Syllable.front() : c;
}
char16_t LastSpelled(int s) {
    const char16_t c = SymbolChar(s);
    const int row = PlaceholderRow(c);
    return row >= 0 ? SyllableTable()[static_cast<std::size_t>(row)].Syllable.back() : c;
}

constexpr int kSymbols = kMatrixSize - 1;

}  // namespace

bool IsUnwrittenSpelling(char16_t before, char16_t after) {
    // An empty part: ・ first, last or twice in a row.
    if ((IsEdge(before) && after == kMiddleDot) || (before == kMiddleDot && after == kBoundaryMark)) return true;
    if (IsEdge(before) && (after == kLongMark || after == u'ン' || In(kSmallKana, after))) return true;
    if (before == u'ッ' && (In(kVowels, after) || after == u'ン' || after == kLongMark || IsEdge(after))) return true;
    return after == kLongMark && (before == u'ッ' || before == u'ン' || before == kLongMark);
}

bool IsUnwrittenStep(int from, int to) {
    static const std::array<std::bitset<kSymbols>, kSymbols> table = [] {
        std::array<std::bitset<kSymbols>, kSymbols> steps{};
        for (int a = 0; a < kSymbols; ++a) {
            for (int b = 0; b < kSymbols; ++b) {
                steps[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] =
                    IsUnwrittenSpelling(LastSpelled(a), FirstSpelled(b));
            }
        }
        return steps;
    }();
    return table[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
}

}  // namespace nanakamado
