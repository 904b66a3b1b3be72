// Fixed character data of the name model: word characters, the two-katakana
// syllables that count as one symbol, their placeholders and the symbol alphabet.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace nanakamado {

// Characters of a katakana word. ヲ stands twice; only its first place gets a symbol.
inline constexpr std::u16string_view kKatakanaSet =
    u"アイウエオァィゥェォカキクケコガギグゲゴサシスセソザジズゼゾタチツテトダヂヅデドナニヌネノ"
    u"ハヒフヘホバビブベボパピプペポマミムメモヤユヨャュョラリルレロワヲンヴッ・ーヮヰヱヲ";

// The 98 syllables, two characters each, in table order (ジェ stands twice: rows 53 and 57).
inline constexpr std::u16string_view kSyllablePairs =
    u"キャキュキョギャギュギョシャシュショジャジュジョチャチュチョヂャヂュヂョニャニュニョヒャヒュヒョ"
    u"ビャビュビョピャピュピョミャミュミョリャリュリョイェウィウェウォキェギェクァクィクゥクェクォ"
    u"グァグィグゥグェグォシェジェスィズィチェジェツァツィツェツォティトゥディドゥテャテュテョデャ"
    u"デュデョニィニゥニェニォファフィフェフォヴァヴィヴェヴォフャフュフョヴャヴュヴョミィミゥミェ"
    u"ミォリィリゥリェリォ";

// One stand-in character per syllable row; none of them is a word character.
inline constexpr std::u16string_view kPlaceholderSet =
    u"１２３４５６７８９０あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゐゆ"
    u"ゑよらりるれろわをん？！ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＲＱＳＴＵＶＷＸＹＺａｂｃｄｅｆｇｈｉｊｋｌ";

inline constexpr int kSyllableCount = 98;
inline constexpr int kMatrixSize = 187;
inline constexpr char16_t kBoundaryMark = u'■';
inline constexpr char16_t kMiddleDot = u'・';
inline constexpr char16_t kLongMark = u'ー';

// Symbol indices of some characters the algorithms name directly.
inline constexpr int kBoundarySymbol = 0;
inline constexpr int kFirstPlaceholderSymbol = 88;
inline constexpr int kNoSymbol = -1;

struct SyllableRow {
    std::u16string_view Syllable;
    char16_t Placeholder;
};

using SyllableTableType = std::array<SyllableRow, kSyllableCount>;

// Row i pairs characters 2i and 2i + 1 of kSyllablePairs with character i of kPlaceholderSet.
const SyllableTableType& SyllableTable();

// kBoundaryMark, kKatakanaSet and kPlaceholderSet: 186 characters.
std::u16string_view ModelAlphabet();

namespace detail {
// Symbol index of every BMP code unit (kNoSymbol where there is none), so a look-up is one load.
extern const std::array<std::int16_t, 0x10000> kSymbolOf;
}  // namespace detail

// Position of the first occurrence of c in ModelAlphabet, or kNoSymbol.
inline int SymbolIndex(char16_t c) {
    return detail::kSymbolOf[c];
}

// Row of SyllableTable that placeholder c stands for, or -1 when c is no placeholder.
inline int PlaceholderRow(char16_t c) {
    const int s = SymbolIndex(c);
    return s >= kFirstPlaceholderSymbol ? s - kFirstPlaceholderSymbol : -1;
}

// The character of symbol s (0 ≤ s < 186).
char16_t SymbolChar(int s);

namespace detail {
int FoldedSyllable(char16_t first, char16_t second);
}  // namespace detail

// Placeholder symbol for the syllable (first, second), or kNoSymbol. ジェ gives row 53's.
inline int SyllableSymbol(char16_t first, char16_t second) {
    // Only the small kana ァィゥェォ (U+30A1 … U+30A9, odd) and ャュョ (U+30E3 … U+30E7, odd) end a
    // syllable: most pairs are turned away here, without a call.
    const unsigned offset = static_cast<unsigned>(second) - u'ァ';
    if ((offset & 1) != 0 || (offset > 8 && (offset < 0x42 || offset > 0x46))) return kNoSymbol;
    return detail::FoldedSyllable(first, second);
}

}  // namespace nanakamado
