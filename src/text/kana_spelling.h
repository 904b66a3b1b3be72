// Spellings that no katakana word has: ー, ッ, ン or a small kana at the start; ッ before a vowel
// (a small one too), ン, ー or the end; ー after ッ, ン or ー. A part between middle dots starts and
// ends as a word does, and is never empty. The models make such a spelling only where their word
// list has it.
#pragma once

namespace nanakamado {

// Whether `after` directly following `before` is such a spelling; kBoundaryMark stands for the
// word's start (as before) or its end (as after).
bool IsUnwrittenSpelling(char16_t before, char16_t after);

// The same for two neighbouring symbols of the model (0 ≤ from, to < 186): the last character of
// the first's spelling, then the first of the second's.
bool IsUnwrittenStep(int from, int to);

}  // namespace nanakamado
