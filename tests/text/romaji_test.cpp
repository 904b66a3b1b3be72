#include "text/romaji.h"

#include <gtest/gtest.h>

#include "test_support.h"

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
        // A part of nothing but ッ and ー has no sound: its signs stand for it, never nothing.
        {"ーーー", "---"},
        {"ッッッ", "'''"},
        {"ッー", "'-"},
        {"ア・ーー", "a --"},
        // ン keeps its n' across a ー or ッ that makes no sound after it.
        {"ンーア", "n'a"},
        {"ンッア", "n'a"},
        {"ンーヤ", "n'ya"},
        {"ンッカ", "nkka"},
        // ・ at either end or twice adds no space; a name of nothing but ・ is a dot for each.
        {"ア・", "a"},
        {"・ア", "a"},
        {"ア・・イ", "a i"},
        {"・", "·"},
        {"・・", "··"},
    };
    for (const auto& c : cases) EXPECT_EQ(Romaji(U16(c.kana)), c.romaji) << c.kana;
}

}  // namespace
}  // namespace nanakamado
