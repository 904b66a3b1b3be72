#include "text/edit_distance.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace nanakamado {

// Lowrance and Wagner's table, held a few rows at a time. Row i of the whole table holds the
// distances between the first i − 1 symbols of a and the first j − 1 of b (column j); row 0 and
// column 0 are a border farther than any distance. A transposition reaches back to the row
// before a's last occurrence of one of b's symbols, so besides the previous row only one row for
// each symbol of b is kept: at most min(|b|, 256) rows of |b| + 2 columns, against the whole
// table's |a| + 2, and b is the shorter word.
std::size_t EditDistance(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    // The distance is symmetric: the shorter word gives the columns.
    if (a.size() < b.size()) std::swap(a, b);
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    const std::size_t far = n + m;
    const std::size_t width = m + 2;

    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::array<bool, 256> inB{};
    for (const std::uint8_t symbol : b) inB[symbol] = true;
    // For each symbol of b, where its kept row starts in `kept` (the row before a's last
    // occurrence of the symbol), or kNone before a has had it.
    std::array<std::size_t, 256> keptAt;
    keptAt.fill(kNone);
    std::vector<std::size_t> kept;
    // The last row of a in which each symbol stood (1-based; 0 before it has stood anywhere).
    std::array<std::size_t, 256> lastRow{};

    std::vector<std::size_t> previous(width);  // row i: a's first i − 1 symbols
    std::vector<std::size_t> current(width);   // row i + 1
    previous[0] = far;
    for (std::size_t j = 0; j <= m; ++j) previous[j + 1] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = far;
        current[1] = i;
        std::size_t lastMatch = 0;  // the last column of this row whose symbol equals a[i − 1]
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t k = lastRow[b[j - 1]];
            const std::size_t l = lastMatch;
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            if (cost == 0) lastMatch = j;
            const std::size_t before = k == 0 ? far : kept[keptAt[b[j - 1]] + l];
            current[j + 1] = std::min(
                {previous[j] + cost, current[j] + 1, previous[j + 1] + 1, before + (i - k - 1) + 1 + (j - l - 1)});
        }
        const std::uint8_t symbol = a[i - 1];
        if (inB[symbol]) {
            if (keptAt[symbol] == kNone) {
                keptAt[symbol] = kept.size();
                kept.resize(kept.size() + width);
            }
            std::copy(previous.begin(), previous.end(), kept.begin() + static_cast<std::ptrdiff_t>(keptAt[symbol]));
        }
        lastRow[symbol] = i;
        std::swap(previous, current);
    }
    return previous[m + 1];
}

}  // namespace nanakamado
