// Romanised names for readers who do not read kana: Hepburn, as a Japanese reader writes it.
//
// Each syllable is romanised by ICU's Katakana-Latin transliteration; the combinations it leaves
// open (ヴァ, ウィ, トゥ, フュ, …) and the few places where it is not Hepburn (ヂ, ヅ) come from a
// table of ours. Between syllables: ッ doubles the consonant after it (ッカ kka, ッチ tchi) and is
// left out where no consonant follows; ー lengthens the vowel before it with a macron (スーパー
// sūpā); ン is n, written n' before a vowel or y (シンイチ shin'ichi), also when a ー or ッ stands
// between (ンーア n'a); ・ becomes a space between parts. A part of nothing but ッ and ー has no
// sound to write: each ッ is written ' (a glottal stop) and each ー - (ッッッ ''', ーーー ---), so
// that no part, and no name, is left without a romanised form.
#pragma once

#include <string>
#include <string_view>

namespace nanakamado {

// The romanised form of a katakana name, in UTF-8, lower case; characters outside the model's
// alphabet are left out. Parts are separated by one space, and an empty part (・・, a ・ at either
// end) adds none; a name of nothing but ・ is written · for each.
std::string Romaji(std::u16string_view name);

}  // namespace nanakamado
