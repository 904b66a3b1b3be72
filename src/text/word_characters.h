// The katakana word rule, in one place: the characters a katakana word is made of, the half-width
// katakana that a line's normalisation widens first, and the bytes of both in UTF-8 and in
// Windows Shift-JIS, which the byte scans (text/byte_blocks, extract/byte_scanner) test without
// decoding. The bytes are derived from the characters, and the checks at the end of this file
// prove at compile time that they pick out exactly the characters of the rule.
#pragma once

#include <string_view>

#include "text/katakana_tables.h"

namespace nanakamado {

// The word characters: U+30A1 (ァ) … U+30F4 (ヴ), ・ and ー (the distinct characters of
// kKatakanaSet). A range test and two comparisons, for the characters of every word.
inline constexpr char16_t kFirstWordKana = u'ァ';
inline constexpr char16_t kLastWordKana = u'ヴ';

constexpr bool IsWordCharacter(char16_t c) {
    return static_cast<char16_t>(c - kFirstWordKana) <= kLastWordKana - kFirstWordKana || c == kMiddleDot ||
           c == kLongMark;
}

// The half-width katakana and their marks, U+FF61 (｡) … U+FF9F (ﾟ): a line is normalised (widened)
// before its words are read, so a run of them may give word characters.
inline constexpr char16_t kFirstHalfWidth = u'\uFF61';
inline constexpr char16_t kLastHalfWidth = u'\uFF9F';

constexpr bool IsHalfWidthKatakana(char16_t c) {
    return c >= kFirstHalfWidth && c <= kLastHalfWidth;
}

namespace word_bytes {

// The three UTF-8 bytes of a character from U+0800 up.
struct Utf8Bytes {
    unsigned char lead, second, third;
};
constexpr Utf8Bytes Utf8Of(char16_t c) {
    return {static_cast<unsigned char>(0xE0 | c >> 12), static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<unsigned char>(0x80 | (c & 0x3F))};
}

// The characters first … last whose UTF-8 forms share their first two bytes: those two bytes
// and the third's range.
struct Utf8Range {
    unsigned char lead, second, low, high;
};
consteval Utf8Range Utf8RangeOf(char16_t first, char16_t last) {
    const Utf8Bytes a = Utf8Of(first);
    const Utf8Bytes b = Utf8Of(last);
    if (first > last || a.lead != b.lead || a.second != b.second) throw "not one range of third bytes";
    return {a.lead, a.second, a.third, b.third};
}
constexpr bool InUtf8Range(Utf8Range r, unsigned char b, unsigned char next, unsigned char after) {
    return b == r.lead && next == r.second && after >= r.low && after <= r.high;
}

// The last character whose UTF-8 form has the same first two bytes as c's.
constexpr char16_t LastOfSecondByte(char16_t c) {
    return static_cast<char16_t>(c | 0x3F);
}

// UTF-8: ァ … ヴ are E3 82 A1–BF and E3 83 80–B4; ・ and ー are E3 83 BB and E3 83 BC.
inline constexpr Utf8Range kUtf8KanaLow = Utf8RangeOf(kFirstWordKana, LastOfSecondByte(kFirstWordKana));
inline constexpr Utf8Range kUtf8KanaHigh = Utf8RangeOf(LastOfSecondByte(kFirstWordKana) + 1, kLastWordKana);
inline constexpr Utf8Range kUtf8Marks = Utf8RangeOf(kMiddleDot, kLongMark);
// Every word character is led by this byte, which never continues a sequence.
inline constexpr unsigned char kUtf8WordLead = kUtf8KanaLow.lead;
static_assert(kUtf8KanaHigh.lead == kUtf8WordLead && kUtf8Marks.lead == kUtf8WordLead);
static_assert(kLongMark == kMiddleDot + 1, "the marks are one range");

// The half-width katakana are EF BD A1–BF and EF BE 80–9F.
inline constexpr Utf8Range kUtf8HalfWidthLow = Utf8RangeOf(kFirstHalfWidth, LastOfSecondByte(kFirstHalfWidth));
inline constexpr Utf8Range kUtf8HalfWidthHigh = Utf8RangeOf(LastOfSecondByte(kFirstHalfWidth) + 1, kLastHalfWidth);
static_assert(kUtf8HalfWidthHigh.lead == kUtf8HalfWidthLow.lead);
// The block tests take a stop more loosely: any byte from kUtf8HalfWidthLow.low up after its
// first two bytes, and anything after EF BE. That adds only bytes that are no continuation.
static_assert(kUtf8HalfWidthLow.high == 0xBF && kUtf8HalfWidthHigh.low == 0x80);

constexpr bool IsUtf8Mark(unsigned char b, unsigned char next, unsigned char after) {
    return InUtf8Range(kUtf8Marks, b, next, after);
}
constexpr bool IsUtf8WordCharacter(unsigned char b, unsigned char next, unsigned char after) {
    return InUtf8Range(kUtf8KanaLow, b, next, after) || InUtf8Range(kUtf8KanaHigh, b, next, after) ||
           IsUtf8Mark(b, next, after);
}
constexpr bool IsUtf8HalfWidth(unsigned char b, unsigned char next, unsigned char after) {
    return InUtf8Range(kUtf8HalfWidthLow, b, next, after) || InUtf8Range(kUtf8HalfWidthHigh, b, next, after);
}

// A Windows Shift-JIS pair.
struct Cp932Pair {
    unsigned char lead, trail;
};
// The pair of JIS X 0208's row and cell (1 … 94 each). A lead byte takes two rows; an odd row's
// cells run from trail 40, skipping 7F, an even row's from 9F.
constexpr Cp932Pair Cp932PairOf(int row, int cell) {
    return {static_cast<unsigned char>((row - 1) / 2 + (row <= 62 ? 0x81 : 0xC1)),
            static_cast<unsigned char>(row % 2 == 1 ? cell + (cell <= 63 ? 0x3F : 0x40) : cell + 0x9E)};
}
// The pair of a word character: JIS X 0208 sets the katakana ァ … ヶ in row 5, cells 1 … 86 in
// their Unicode order; ・ is row 1, cell 6, and ー row 1, cell 28. The decoder's own table agrees
// (WordCharactersTest).
consteval Cp932Pair Cp932OfWordCharacter(char16_t c) {
    if (c == kMiddleDot) return Cp932PairOf(1, 6);
    if (c == kLongMark) return Cp932PairOf(1, 28);
    if (!IsWordCharacter(c)) throw "no word character";
    return Cp932PairOf(5, c - u'ァ' + 1);
}

// Windows Shift-JIS: ァ … ヴ are 83 40–7E and 83 80–94 (7F is no trail byte); ・ is 81 45 and ー 81 5B.
inline constexpr Cp932Pair kCp932FirstKana = Cp932OfWordCharacter(kFirstWordKana);
inline constexpr Cp932Pair kCp932LastKana = Cp932OfWordCharacter(kLastWordKana);
inline constexpr Cp932Pair kCp932MiddleDot = Cp932OfWordCharacter(kMiddleDot);
inline constexpr Cp932Pair kCp932LongMark = Cp932OfWordCharacter(kLongMark);
inline constexpr unsigned char kCp932KanaLead = kCp932FirstKana.lead;
static_assert(kCp932LastKana.lead == kCp932KanaLead && kCp932FirstKana.trail < 0x7F && kCp932LastKana.trail > 0x7F);
static_assert(kCp932LongMark.lead == kCp932MiddleDot.lead);
inline constexpr unsigned char kCp932MarkLead = kCp932MiddleDot.lead;

constexpr bool IsCp932Mark(unsigned char lead, unsigned char trail) {
    return lead == kCp932MarkLead && (trail == kCp932MiddleDot.trail || trail == kCp932LongMark.trail);
}
constexpr bool IsCp932WordCharacter(unsigned char lead, unsigned char trail) {
    return (lead == kCp932KanaLead &&
            ((trail >= kCp932FirstKana.trail && trail <= 0x7E) || (trail >= 0x80 && trail <= kCp932LastKana.trail))) ||
           IsCp932Mark(lead, trail);
}

// The half-width katakana are the single bytes A1–DF, in the order of their characters (JIS X 0201).
inline constexpr unsigned char kCp932FirstHalfWidth = 0xA1;
inline constexpr unsigned char kCp932LastHalfWidth = kCp932FirstHalfWidth + (kLastHalfWidth - kFirstHalfWidth);
constexpr bool IsCp932HalfWidth(unsigned char b) {
    return b >= kCp932FirstHalfWidth && b <= kCp932LastHalfWidth;
}

// The checks: over the characters of each UTF-8 lead byte above (every range names one of them, so
// no other character can pass), and over every Shift-JIS pair.
namespace detail {
// The characters whose UTF-8 form starts with lead.
consteval bool Utf8AgreesUnder(unsigned char lead) {
    const auto first = static_cast<char16_t>((lead & 0x0F) << 12);
    for (char16_t c = first; c != static_cast<char16_t>(first + 0x1000); ++c) {
        const Utf8Bytes u = Utf8Of(c);
        if (IsUtf8WordCharacter(u.lead, u.second, u.third) != IsWordCharacter(c)) return false;
        if (IsUtf8Mark(u.lead, u.second, u.third) != (c == kMiddleDot || c == kLongMark)) return false;
        if (IsUtf8HalfWidth(u.lead, u.second, u.third) != IsHalfWidthKatakana(c)) return false;
    }
    return true;
}
consteval bool Cp932PairsAreTheWordCharacters() {
    int pairs = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (IsCp932WordCharacter(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))) ++pairs;
        }
    }
    int characters = 0;
    for (char16_t c = kFirstWordKana; c <= kLongMark; ++c) {
        if (!IsWordCharacter(c)) continue;
        ++characters;
        const Cp932Pair p = Cp932OfWordCharacter(c);
        if (!IsCp932WordCharacter(p.lead, p.trail)) return false;
        if (IsCp932Mark(p.lead, p.trail) != (c == kMiddleDot || c == kLongMark)) return false;
    }
    return pairs == characters;  // no pair beyond those of the word characters
}
consteval bool WordCharactersAreTheKatakanaSet() {
    for (char16_t c : kKatakanaSet)
        if (!IsWordCharacter(c)) return false;
    for (char16_t c = 0x3000; c <= 0x30FF; ++c)
        if (IsWordCharacter(c) != (kKatakanaSet.find(c) != std::u16string_view::npos)) return false;
    return true;
}
}  // namespace detail

static_assert(detail::Utf8AgreesUnder(kUtf8WordLead), "the UTF-8 bytes of the word characters");
static_assert(detail::Utf8AgreesUnder(kUtf8HalfWidthLow.lead), "the UTF-8 bytes of the half-width katakana");
static_assert(detail::Cp932PairsAreTheWordCharacters(), "the Shift-JIS pairs of the word characters");
static_assert(detail::WordCharactersAreTheKatakanaSet());
static_assert(IsWordCharacter(u'ヮ') && !IsWordCharacter(u'ヵ') && !IsWordCharacter(u'゠') && !IsWordCharacter(0) &&
              !IsWordCharacter(u'\uFFFF'));

}  // namespace word_bytes
}  // namespace nanakamado
