// Line normalisation applied before a line is scanned for katakana or counted into the model.
#pragma once

#include <string>
#include <string_view>

namespace nanakamado {

// Strips code units up to U+0020 from both ends, then U+3000 and U+0020 from what is left.
// A tab behind a leading ideographic space therefore stays.
std::u16string TrimWide(std::u16string_view line);
// The same without a copy: the trimmed part of line.
std::u16string_view TrimWideView(std::u16string_view line);

// Half-width to full-width: ASCII 0x21–0x7E to U+FF01–U+FF5E, the space to U+3000, half-width
// katakana and marks to full-width katakana, composing a following voiced or semi-voiced
// mark where a composed kana exists (ｶﾞ → ガ). Everything else is unchanged.
std::u16string ToFullWidth(std::u16string_view line);

// ToFullWidth(TrimWide(line)), written into out (reused to avoid allocations in scanning loops).
void NormaliseLineInto(std::u16string_view line, std::u16string& out);
std::u16string NormaliseLine(std::u16string_view line);
// The same as a view: of line itself when widening would change nothing, else of storage.
std::u16string_view NormalisedView(std::u16string_view line, std::u16string& storage);

}  // namespace nanakamado
