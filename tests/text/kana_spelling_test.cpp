/*
 * Holds two tables of neighbouring kana and checks which pairs count as spellings no word has. The
 * first table asks about single characters, the second about symbols, which can spell two kana at
 * once, such as キャ. A cell holding ■ means the edge of the word.
 */
#include "text/kana_spelling.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "text/katakana_tables.h"
#include "text/word_symbols.h"

namespace nanakamado {
namespace {

using test::U16;

TEST(KanaSpellingTest, SpellingsNoKatakanaWordHas) {
    const struct {
        const char* before;  // ■ the word's start (or end, as after)
        const char* after;
        bool unwritten;
    } cases[] = {
        {"■", "ー", true},   {"■", "ッ", true},   {"■", "ン", true},   {"■", "ァ", true},   {"■", "ャ", true},
        {"■", "ヮ", true},   {"・", "ー", true},  {"・", "ッ", true},  {"ッ", "ア", true},  {"ッ", "オ", true},
        {"ッ", "ン", true},  {"ッ", "ー", true},  {"ッ", "■", true},   {"ッ", "・", true},  {"ン", "ー", true},
        {"ー", "ー", true},  {"■", "ア", false},  {"■", "カ", false},  {"■", "■", false},   {"ッ", "カ", false},
        {"ッ", "ッ", false}, {"ン", "ア", false}, {"ン", "■", false},  {"ー", "■", false},  {"カ", "ー", false},
        {"ア", "ン", false}, {"ン", "ッ", false}, {"ア", "ッ", false}, {"・", "カ", false}, {"ッ", "ァ", true},
        {"ッ", "ォ", true},  {"■", "・", true},   {"・", "・", true},  {"・", "■", true},   {"ア", "・", false},
        {"ッ", "ャ", false},
    };
    for (const auto& c : cases) {
        // Only the first UTF-16 unit of a cell is passed on, so a cell here must be one character.
        EXPECT_EQ(IsUnwrittenSpelling(U16(c.before)[0], U16(c.after)[0]), c.unwritten) << c.before << c.after;
    }
}

// ■ has its own symbol and is caught before WordSymbols sees it. Other cells must give at least
// one symbol, since at(0) throws on an empty result.
int Symbol(const char* spelled) {
    const std::u16string text = U16(spelled);
    if (text == u"■") return kBoundarySymbol;
    return WordSymbols(text).at(0);
}

// A syllable counts by the kana it spells: its first after the symbol before, its last before the
// symbol after.
TEST(KanaSpellingTest, StepsOfSymbolsGoByTheKanaTheySpell) {
    // ッ before ウィ is thus judged as ッ before ウ, and キャ before ー as ャ before ー.
    const struct {
        const char* from;
        const char* to;
        bool unwritten;
    } cases[] = {
        {"ッ", "ウィ", true}, {"ッ", "イェ", true}, {"ッ", "キャ", false}, {"■", "キャ", false},  {"キャ", "ー", false},
        {"ッ", "■", true},    {"■", "ン", true},    {"ン", "ー", true},    {"ヴァ", "ン", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUnwrittenStep(Symbol(c.from), Symbol(c.to)), c.unwritten) << c.from << c.to;
    }
}

}  // namespace
}  // namespace nanakamado
