#include "text/edit_distance.h"

#include <algorithm>
#include <array>
#include <vector>

namespace nanakamado {

std::size_t EditDistance(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    const std::size_t far = n + m;  // more than any distance: the border of the table
    const std::size_t width = m + 2;
    // d[(i + 1) × width + (j + 1)]: the distance between the first i symbols of a and j of b.
    std::vector<std::size_t> d((n + 2) * width, 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * width + j]; };
    at(0, 0) = far;
    for (std::size_t i = 0; i <= n; ++i) {
        at(i + 1, 0) = far;
        at(i + 1, 1) = i;
    }
    for (std::size_t j = 0; j <= m; ++j) {
        at(0, j + 1) = far;
        at(1, j + 1) = j;
    }
    // The last row of a in which each symbol stood.
    std::array<std::size_t, 256> lastRow{};
    for (std::size_t i = 1; i <= n; ++i) {
        std::size_t lastMatch = 0;  // the last column of this row whose symbol equals a[i − 1]
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t k = lastRow[b[j - 1]];
            const std::size_t l = lastMatch;
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            if (cost == 0) lastMatch = j;
            at(i + 1, j + 1) = std::min(
                {at(i, j) + cost, at(i + 1, j) + 1, at(i, j + 1) + 1, at(k, l) + (i - k - 1) + 1 + (j - l - 1)});
        }
        lastRow[a[i - 1]] = i;
    }
    return at(n + 1, m + 1);
}

}  // namespace nanakamado
