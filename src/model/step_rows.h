// Rows of counted steps, one a context: each row's next symbols ascending, with running sums of
// their weights, the rows in key order (model/context_model.h's StepKey, next symbol 0), so
// that a context's row is found by a binary search and a draw by another.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nanakamado {

class StepRows {
public:
    struct Row {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };

    void Reserve(std::size_t steps) {
        next_.reserve(steps);
        cumulative_.reserve(steps);
    }
    // Adds a step; steps come in key order: by row, then by next symbol.
    void Add(std::uint64_t rowKey, std::uint8_t next, std::uint64_t weight) {
        if (keys_.empty() || keys_.back() != rowKey) {
            keys_.push_back(rowKey);
            const auto at = static_cast<std::uint32_t>(next_.size());
            rows_.push_back(Row{at, at});
        }
        Row& row = rows_.back();
        cumulative_.push_back((row.begin == row.end ? 0 : cumulative_.back()) + weight);
        next_.push_back(next);
        ++row.end;
    }

    std::size_t Size() const { return rows_.size(); }
    // Rows whose key is key or above.
    std::size_t RowsFrom(std::uint64_t key) const {
        return static_cast<std::size_t>(keys_.end() - std::lower_bound(keys_.begin(), keys_.end(), key));
    }
    const Row* Find(std::uint64_t key) const {
        const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (at == keys_.end() || *at != key) return nullptr;
        return &rows_[static_cast<std::size_t>(at - keys_.begin())];
    }
    // The row's place among the rows, for what a model keeps beside them.
    std::size_t IndexOf(const Row& row) const { return static_cast<std::size_t>(&row - rows_.data()); }

    std::uint64_t Total(const Row& row) const { return cumulative_[row.end - 1]; }
    // The weight of step i (row.begin ≤ i < row.end).
    std::uint64_t WeightAt(const Row& row, std::uint32_t i) const {
        return cumulative_[i] - (i == row.begin ? 0 : cumulative_[i - 1]);
    }
    std::uint8_t NextAt(std::uint32_t i) const { return next_[i]; }
    // The weight of symbol in the row; 0 where the row lacks it.
    std::uint64_t WeightOf(const Row& row, int symbol) const {
        const auto first = next_.begin() + row.begin;
        const auto last = next_.begin() + row.end;
        const auto at = std::lower_bound(first, last, static_cast<std::uint8_t>(symbol));
        if (at == last || *at != symbol) return 0;
        return WeightAt(row, static_cast<std::uint32_t>(at - next_.begin()));
    }
    // The first symbol whose running sum exceeds draw (draw < Total(row)).
    int Pick(const Row& row, std::uint64_t draw) const {
        const auto first = cumulative_.begin() + row.begin;
        const auto at = std::upper_bound(first, cumulative_.begin() + row.end, draw);
        return next_[static_cast<std::size_t>(at - cumulative_.begin())];
    }

private:
    std::vector<std::uint64_t> keys_;
    std::vector<Row> rows_;
    std::vector<std::uint8_t> next_;
    std::vector<std::uint64_t> cumulative_;
};

}  // namespace nanakamado
