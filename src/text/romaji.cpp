#include "text/romaji.h"

#include <unicode/utrans.h>

#include <array>
#include <stdexcept>
#include <string>

#include "text/codepage.h"
#include "text/katakana_tables.h"
#include "text/word_symbols.h"

namespace nanakamado {
namespace {

// Where ICU's Katakana-Latin leaves a small kana open ("vu~a") or is not Hepburn ("dji").
struct Override {
    std::u16string_view kana;
    std::string_view romaji;
};
constexpr Override kOverrides[] = {
    {u"ァ", "a"},     {u"ィ", "i"},     {u"ゥ", "u"},     {u"ェ", "e"},     {u"ォ", "o"},     {u"ャ", "ya"},
    {u"ュ", "yu"},    {u"ョ", "yo"},    {u"ヮ", "wa"},    {u"ヂ", "ji"},    {u"ヅ", "zu"},    {u"ヂャ", "ja"},
    {u"ヂュ", "ju"},  {u"ヂョ", "jo"},  {u"イェ", "ye"},  {u"ウィ", "wi"},  {u"ウェ", "we"},  {u"ウォ", "wo"},
    {u"クァ", "kwa"}, {u"クィ", "kwi"}, {u"クゥ", "kwu"}, {u"クェ", "kwe"}, {u"クォ", "kwo"}, {u"グァ", "gwa"},
    {u"グィ", "gwi"}, {u"グゥ", "gwu"}, {u"グェ", "gwe"}, {u"グォ", "gwo"}, {u"スィ", "si"},  {u"ズィ", "zi"},
    {u"ツァ", "tsa"}, {u"ツィ", "tsi"}, {u"ツェ", "tse"}, {u"ツォ", "tso"}, {u"トゥ", "tu"},  {u"ドゥ", "du"},
    {u"テャ", "tya"}, {u"テュ", "tyu"}, {u"テョ", "tyo"}, {u"デャ", "dya"}, {u"デュ", "dyu"}, {u"デョ", "dyo"},
    {u"ニゥ", "nyu"}, {u"ニォ", "nyo"}, {u"ミゥ", "myu"}, {u"ミォ", "myo"}, {u"リゥ", "ryu"}, {u"リォ", "ryo"},
    {u"ヴァ", "va"},  {u"ヴィ", "vi"},  {u"ヴェ", "ve"},  {u"ヴォ", "vo"},  {u"ヴャ", "vya"}, {u"ヴュ", "vyu"},
    {u"ヴョ", "vyo"}, {u"フャ", "fya"}, {u"フュ", "fyu"}, {u"フョ", "fyo"},
};

using Pieces = std::array<std::string, kMatrixSize>;

std::string Transliterate(UTransliterator* transliterator, std::u16string_view kana) {
    std::u16string text(kana);
    text.resize(kana.size() * 4);  // room: a syllable never spells more than four letters a kana
    auto length = static_cast<int32_t>(kana.size());
    int32_t limit = length;
    UErrorCode status = U_ZERO_ERROR;
    utrans_transUChars(transliterator, text.data(), &length, static_cast<int32_t>(text.size()), 0, &limit, &status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU のローマ字変換に失敗しました。");
    text.resize(static_cast<std::size_t>(length));
    return EncodeUtf8(text);
}

// The romanised form of every symbol that spells a sound; ッ, ー, ン and ・ are the joining rules'.
Pieces BuildPieces() {
    UErrorCode status = U_ZERO_ERROR;
    const std::u16string id = u"Katakana-Latin";
    UTransliterator* transliterator =
        utrans_openU(id.data(), static_cast<int32_t>(id.size()), UTRANS_FORWARD, nullptr, 0, nullptr, &status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU のローマ字変換を開けません。");
    Pieces pieces;
    for (int symbol = kBoundarySymbol + 1; symbol < kMatrixSize; ++symbol) {
        const char16_t c = SymbolChar(symbol);
        const int row = PlaceholderRow(c);
        const std::u16string_view kana =
            row >= 0 ? SyllableTable()[static_cast<std::size_t>(row)].Syllable : std::u16string_view(&c, 1);
        std::string& piece = pieces[static_cast<std::size_t>(symbol)];
        for (const Override& entry : kOverrides) {
            if (entry.kana == kana) piece = entry.romaji;
        }
        if (piece.empty()) piece = Transliterate(transliterator, kana);
    }
    utrans_close(transliterator);
    return pieces;
}

const Pieces& SymbolPieces() {
    static const Pieces pieces = BuildPieces();
    return pieces;
}

bool IsVowel(char c) {
    return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o';
}

// The vowel with a macron, for a long-vowel mark after it.
std::string_view Lengthened(char vowel) {
    switch (vowel) {
        case 'a': return "ā";
        case 'i': return "ī";
        case 'u': return "ū";
        case 'e': return "ē";
        default: return "ō";
    }
}

}  // namespace

std::string Romaji(std::u16string_view name) {
    const Pieces& pieces = SymbolPieces();
    const int sokuon = SymbolIndex(u'ッ');
    const int longMark = SymbolIndex(kLongMark);
    const int moraicN = SymbolIndex(u'ン');
    const int separator = SymbolIndex(kMiddleDot);
    std::string out;
    std::string part;   // the letters of the part being read
    std::string signs;  // its ッ and ー as signs, for a part that has no letters
    std::size_t separators = 0;
    bool doubleNext = false;  // a ッ waits for the consonant after it
    bool afterN = false;      // the last sound was ン (a ッ or ー after it makes none)
    const auto endPart = [&] {
        if (part.empty()) part = signs;
        if (!part.empty()) out += (out.empty() ? "" : " ") + part;
        part.clear();
        signs.clear();
        doubleNext = false;
        afterN = false;
    };
    ForEachWordSymbol(name, [&](int symbol, int) {
        if (symbol == sokuon) {
            doubleNext = true;
            signs += '\'';
            return;
        }
        if (symbol == longMark) {
            // Only a plain vowel lengthens: after ン, ッ or a vowel already long, nothing.
            if (!doubleNext && !part.empty() && IsVowel(part.back())) {
                const char vowel = part.back();
                part.pop_back();
                part += Lengthened(vowel);
            }
            doubleNext = false;
            signs += '-';
            return;
        }
        if (symbol == separator) {
            ++separators;
            endPart();
            return;
        }
        const std::string& piece = pieces[static_cast<std::size_t>(symbol)];
        if (piece.empty()) return;
        if (afterN && (IsVowel(piece[0]) || piece[0] == 'y')) part += '\'';
        if (doubleNext && symbol != moraicN && !IsVowel(piece[0])) part += piece.starts_with("ch") ? 't' : piece[0];
        part += piece;
        doubleNext = false;
        afterN = symbol == moraicN;
    });
    endPart();
    // A name of nothing but ・: a middle dot for each, so that the field is never empty.
    if (out.empty()) {
        for (std::size_t i = 0; i < separators; ++i) out += "·";
    }
    return out;
}

}  // namespace nanakamado
