#include "text/edit_distance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "test_support.h"
#include "text/word_symbols.h"

namespace nanakamado {
namespace {

using test::U16;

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

// The whole table of Lowrance and Wagner, as the textbook lays it out: the oracle for the
// distance that keeps only a few rows.
std::size_t WholeTableDistance(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    const std::size_t far = n + m;
    std::vector<std::vector<std::size_t>> d(n + 2, std::vector<std::size_t>(m + 2, 0));
    d[0][0] = far;
    for (std::size_t i = 0; i <= n; ++i) {
        d[i + 1][0] = far;
        d[i + 1][1] = i;
    }
    for (std::size_t j = 0; j <= m; ++j) {
        d[0][j + 1] = far;
        d[1][j + 1] = j;
    }
    std::map<std::uint8_t, std::size_t> lastRow;
    for (std::size_t i = 1; i <= n; ++i) {
        std::size_t lastColumn = 0;
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t k = lastRow.count(b[j - 1]) != 0 ? lastRow[b[j - 1]] : 0;
            const std::size_t l = lastColumn;
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            if (cost == 0) lastColumn = j;
            d[i + 1][j + 1] =
                std::min({d[i][j] + cost, d[i + 1][j] + 1, d[i][j + 1] + 1, d[k][l] + (i - k - 1) + 1 + (j - l - 1)});
        }
        lastRow[a[i - 1]] = i;
    }
    return d[n + 1][m + 1];
}

TEST(EditDistanceTest, AgreesWithTheWholeTableOnRandomWords) {
    // Few symbols, so that transpositions reach far back; lengths from empty to 40.
    test::TextRandom random(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::uint8_t> a(random.Below(41));
        std::vector<std::uint8_t> b(random.Below(41));
        const std::uint64_t symbols = 1 + random.Below(5);
        for (auto& s : a) s = static_cast<std::uint8_t>(1 + random.Below(symbols));
        for (auto& s : b) s = static_cast<std::uint8_t>(1 + 2 * random.Below(symbols));
        ASSERT_EQ(EditDistance(a, b), WholeTableDistance(a, b)) << "round " << round;
    }
}

TEST(EditDistanceTest, LongWordsAreMeasured) {
    // Worked out by hand: アイ repeated against イア repeated is one symbol off the front and one
    // on the end; a run of カ against a run of ア of the same length, every symbol changed.
    std::u16string aiai;
    std::u16string iaia;
    for (int i = 0; i < 1500; ++i) {
        aiai += u"アイ";
        iaia += u"イア";
    }
    EXPECT_EQ(EditDistance(WordSymbols(aiai), WordSymbols(iaia)), 2U);
    const std::u16string ka(3000, u'カ');
    const std::u16string a(3000, u'ア');
    EXPECT_EQ(EditDistance(WordSymbols(ka), WordSymbols(a)), 3000U);
    EXPECT_EQ(EditDistance(WordSymbols(ka), WordSymbols(ka.substr(0, 3))), 2997U);
}

}  // namespace
}  // namespace nanakamado
