#include "text/katakana_tables.h"

#include <string>

namespace nanakamado {
namespace {

constexpr std::u16string_view kAlphabet =
    u"■アイウエオァィゥェォカキクケコガギグゲゴサシスセソザジズゼゾタチツテトダヂヅデドナニヌネノ"
    u"ハヒフヘホバビブベボパピプペポマミムメモヤユヨャュョラリルレロワヲンヴッ・ーヮヰヱヲ"
    u"１２３４５６７８９０あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゐゆ"
    u"ゑよらりるれろわをん？！ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＲＱＳＴＵＶＷＸＹＺａｂｃｄｅｆｇｈｉｊｋｌ";

static_assert(kAlphabet.size() == 186);
static_assert(kKatakanaSet.size() == 87 && kPlaceholderSet.size() == 98);
static_assert(kSyllablePairs.size() == 2 * kSyllableCount);

constexpr std::array<std::int16_t, 0x10000> BuildSymbolTable() {
    std::array<std::int16_t, 0x10000> table{};
    for (auto& entry : table) entry = kNoSymbol;
    // Backwards, so that the first occurrence (ヲ at 78, not 87) wins.
    for (int i = static_cast<int>(kAlphabet.size()) - 1; i >= 0; --i) {
        table[kAlphabet[static_cast<std::size_t>(i)]] = static_cast<std::int16_t>(i);
    }
    return table;
}

// The small kana that can end a syllable; index into the second dimension of the fold table.
constexpr std::u16string_view kSyllableEnds = u"ャュョァィゥェォ";

// Index in kSyllableEnds of each character from the first small kana to the last.
constexpr char16_t kFirstEnd = u'ァ';
constexpr char16_t kLastEnd = u'ョ';
constexpr std::array<std::int8_t, kLastEnd - kFirstEnd + 1> kEndIndex = [] {
    std::array<std::int8_t, kLastEnd - kFirstEnd + 1> index{};
    for (auto& entry : index) entry = -1;
    for (std::size_t i = 0; i < kSyllableEnds.size(); ++i) {
        index[static_cast<std::size_t>(kSyllableEnds[i] - kFirstEnd)] = static_cast<std::int8_t>(i);
    }
    return index;
}();
static_assert([] {
    for (char16_t c : kSyllableEnds)
        if (c < kFirstEnd || c > kLastEnd) return false;
    return true;
}());
// SyllableSymbol's quick test lets through exactly these.
static_assert([] {
    for (char16_t c = 0x3000; c < 0x3100; ++c) {
        const unsigned offset = static_cast<unsigned>(c) - u'ァ';
        const bool passes = (offset & 1) == 0 && (offset <= 8 || (offset >= 0x42 && offset <= 0x46));
        if (passes != (kSyllableEnds.find(c) != std::u16string_view::npos)) return false;
    }
    return true;
}());

struct FoldTable {
    // [symbol of first character][small kana] → placeholder symbol.
    std::array<std::array<std::int16_t, kSyllableEnds.size()>, kFirstPlaceholderSymbol> symbol{};
};

constexpr FoldTable BuildFoldTable(const std::array<std::int16_t, 0x10000>& symbols) {
    FoldTable fold{};
    for (auto& row : fold.symbol)
        for (auto& cell : row) cell = kNoSymbol;
    // Backwards, so that the earlier row wins for a repeated syllable (ジェ → row 53).
    for (int row = kSyllableCount - 1; row >= 0; --row) {
        const char16_t first = kSyllablePairs[static_cast<std::size_t>(2 * row)];
        const char16_t second = kSyllablePairs[static_cast<std::size_t>(2 * row + 1)];
        const auto end = kSyllableEnds.find(second);
        fold.symbol[static_cast<std::size_t>(symbols[first])][end] =
            static_cast<std::int16_t>(kFirstPlaceholderSymbol + row);
    }
    return fold;
}

}  // namespace

namespace detail {
constexpr std::array<std::int16_t, 0x10000> kSymbolOf = BuildSymbolTable();
}  // namespace detail

namespace {
constexpr FoldTable kFold = BuildFoldTable(detail::kSymbolOf);
}  // namespace

const SyllableTableType& SyllableTable() {
    static const SyllableTableType table = [] {
        SyllableTableType rows{};
        for (int i = 0; i < kSyllableCount; ++i) {
            const auto n = static_cast<std::size_t>(i);
            rows[n] = SyllableRow{kSyllablePairs.substr(2 * n, 2), kPlaceholderSet[n]};
        }
        return rows;
    }();
    return table;
}

std::u16string_view ModelAlphabet() {
    return kAlphabet;
}

char16_t SymbolChar(int s) {
    return kAlphabet[static_cast<std::size_t>(s)];
}

namespace detail {
int FoldedSyllable(char16_t first, char16_t second) {
    // Most second characters end no syllable: one range test and one load turn them away.
    if (second < kFirstEnd || second > kLastEnd) return kNoSymbol;
    const int end = kEndIndex[static_cast<std::size_t>(second - kFirstEnd)];
    if (end < 0) return kNoSymbol;
    const int s = SymbolIndex(first);
    if (s <= kBoundarySymbol || s >= kFirstPlaceholderSymbol) return kNoSymbol;
    return kFold.symbol[static_cast<std::size_t>(s)][static_cast<std::size_t>(end)];
}
}  // namespace detail

}  // namespace nanakamado
