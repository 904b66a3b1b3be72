#include "text/normalise.h"

#include <array>

#include "text/word_characters.h"

namespace nanakamado {
namespace {

constexpr char16_t kIdeographicSpace = u'\u3000';

// Full-width forms of the half-width katakana, U+FF61 to U+FF9F.
constexpr std::u16string_view kHalfKanaWide =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ"
    u"ヤユヨラリルレロワン\u309B\u309C";
static_assert(kHalfKanaWide.size() == kLastHalfWidth - kFirstHalfWidth + 1);

constexpr char16_t kHalfVoiced = u'\uFF9E';
constexpr char16_t kHalfSemiVoiced = u'\uFF9F';

// The kana that take the voiced mark (ガ is カ + 1 in the code chart for these) and the exceptions.
char16_t Voiced(char16_t wide) {
    if ((wide >= u'カ' && wide <= u'ト' && (wide - u'カ') % 2 == 0 && wide != u'ッ') ||
        (wide >= u'ハ' && wide <= u'ホ' && (wide - u'ハ') % 3 == 0)) {
        return static_cast<char16_t>(wide + 1);
    }
    switch (wide) {
        case u'ツ': return u'ヅ';
        case u'テ': return u'デ';
        case u'ト': return u'ド';
        case u'ウ': return u'ヴ';
        // ワ and ヲ take no mark here: ヷ and ヺ have no Shift-JIS form, so word files could not hold them.
        default: return 0;
    }
}

char16_t SemiVoiced(char16_t wide) {
    if (wide >= u'ハ' && wide <= u'ホ' && (wide - u'ハ') % 3 == 0) return static_cast<char16_t>(wide + 2);
    return 0;
}

bool IsTrimBlank(char16_t c) {
    return c == u' ' || c == kIdeographicSpace;
}

void TrimInto(std::u16string_view line, std::u16string_view& out) {
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && line[begin] <= 0x20) ++begin;
    while (end > begin && line[end - 1] <= 0x20) --end;
    while (begin < end && IsTrimBlank(line[begin])) ++begin;
    while (end > begin && IsTrimBlank(line[end - 1])) --end;
    out = line.substr(begin, end - begin);
}

void WidenInto(std::u16string_view line, std::u16string& out) {
    // Widening never lengthens the text, so write straight into a buffer of the line's size:
    // this runs over every character of every scanned line.
    out.resize(line.size());
    char16_t* target = out.data();
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char16_t c = line[i];
        if (c > 0x7E && (c < kFirstHalfWidth || c > kLastHalfWidth)) {
            *target++ = c;  // the common case: already full-width
        } else if (c >= 0x21 && c <= 0x7E) {
            *target++ = static_cast<char16_t>(c - 0x21 + 0xFF01);
        } else if (c == u' ') {
            *target++ = kIdeographicSpace;
        } else if (IsHalfWidthKatakana(c)) {
            const char16_t wide = kHalfKanaWide[c - kFirstHalfWidth];
            const char16_t next = i + 1 < line.size() ? line[i + 1] : 0;
            char16_t composed = 0;
            if (next == kHalfVoiced) composed = Voiced(wide);
            if (next == kHalfSemiVoiced) composed = SemiVoiced(wide);
            if (composed != 0) {
                *target++ = composed;
                ++i;
            } else {
                *target++ = wide;
            }
        } else {
            *target++ = c;
        }
    }
    out.resize(static_cast<std::size_t>(target - out.data()));
}

}  // namespace

std::u16string TrimWide(std::u16string_view line) {
    return std::u16string(TrimWideView(line));
}

std::u16string_view TrimWideView(std::u16string_view line) {
    std::u16string_view trimmed;
    TrimInto(line, trimmed);
    return trimmed;
}

std::u16string ToFullWidth(std::u16string_view line) {
    std::u16string out;
    WidenInto(line, out);
    return out;
}

std::u16string_view NormalisedView(std::u16string_view line, std::u16string& storage) {
    std::u16string_view trimmed;
    TrimInto(line, trimmed);
    for (char16_t c : trimmed) {
        if (c <= 0x7E || (c >= kFirstHalfWidth && c <= kLastHalfWidth)) {
            WidenInto(trimmed, storage);
            return storage;
        }
    }
    return trimmed;  // word lines, mostly: nothing to widen, nothing to copy
}

void NormaliseLineInto(std::u16string_view line, std::u16string& out) {
    std::u16string_view trimmed;
    TrimInto(line, trimmed);
    WidenInto(trimmed, out);
}

std::u16string NormaliseLine(std::u16string_view line) {
    std::u16string out;
    NormaliseLineInto(line, out);
    return out;
}

}  // namespace nanakamado
