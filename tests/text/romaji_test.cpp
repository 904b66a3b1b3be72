#include "text/romaji.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "text/edit_distance.h"
#include "text/word_symbols.h"

namespace nanakamado {
namespace {

using test::U16;

TEST(RomajiTest, TrickyWordsReadAsAJapaneseReaderWritesThem) {
    const struct {
        const char* kana;
        const char* romaji;
    } cases[] = {
        // ッ doubles the consonant after it; before ch it is t; with none after it, it is left out.
        {"キャット", "kyatto"},
        {"ベッド", "beddo"},
        {"マッチ", "matchi"},
        {"ケッチャップ", "ketchappu"},
        {"ミッツ", "mittsu"},
        {"バッハ", "bahha"},
        {"アッ", "a"},
        // ー lengthens the vowel before it, once.
        {"スーパー", "sūpā"},
        {"コーヒー", "kōhī"},
        {"イェーガー", "yēgā"},
        {"ターー", "tā"},
        {"ンー", "n"},
        // ヴ and the small ァ–ォ after it and after other kana.
        {"ヴ", "vu"},
        {"ヴァイオリン", "vaiorin"},
        {"ヴィーナス", "vīnasu"},
        {"ファミリー", "famirī"},
        {"ウィキ", "wiki"},
        {"ウォーター", "wōtā"},
        {"ティーカップ", "tīkappu"},
        {"ディズニー", "dizunī"},
        {"トゥルー", "turū"},
        {"フュージョン", "fyūjon"},
        {"クォーツ", "kwōtsu"},
        {"モーツァルト", "mōtsaruto"},
        {"ジェット", "jetto"},
        // ン before a vowel or y is n'; before other consonants n.
        {"シンイチ", "shin'ichi"},
        {"ホンヤ", "hon'ya"},
        {"カンパイ", "kanpai"},
        {"ンア", "n'a"},
        // ヂ and ヅ as Hepburn writes them; ・ as a space.
        {"チヂミ", "chijimi"},
        {"ツヅキ", "tsuzuki"},
        {"スター・ウォーズ", "sutā wōzu"},
    };
    for (const auto& c : cases) EXPECT_EQ(Romaji(U16(c.kana)), c.romaji) << c.kana;
}

std::size_t Distance(const char* a, const char* b) {
    return EditDistance(WordSymbols(U16(a)), WordSymbols(U16(b)));
}

TEST(EditDistanceTest, CountsSyllablesAndTranspositions) {
    const struct {
        const char* a;
        const char* b;
        std::size_t distance;
    } cases[] = {
        {"", "", 0},
        {"アイ", "", 2},
        {"アイウ", "アイウ", 0},
        {"アイ", "イア", 1},        // a transposition
        {"キャット", "カット", 1},  // キャ is one symbol
        {"キャット", "キャッツ", 1},
        {"スター", "スタ", 1},
        {"アイウエ", "アエ", 2},
        {"カア", "アイカ", 2},    // transposed, then a symbol inserted between: 3 without that
        {"ｷｬｯﾄ", "キャット", 0},  // widened first, as words are
        {"サクラ", "ラクサ", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Distance(c.a, c.b), c.distance) << c.a << " / " << c.b;
        EXPECT_EQ(Distance(c.b, c.a), c.distance) << c.b << " / " << c.a;
    }
}

}  // namespace
}  // namespace nanakamado
