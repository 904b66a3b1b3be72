// A multiset of lines compared with letter case ignored: the O(1) "does the pane hold this
// line?" of generation's novelty test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nanakamado {

class FoldedLineSet {
public:
    FoldedLineSet() = default;
    explicit FoldedLineSet(const std::vector<std::u16string>& lines);

    void Add(std::u16string_view line);
    void Remove(std::u16string_view line);  // one occurrence; nothing when absent
    bool Contains(std::u16string_view line) const;
    void Clear() { counts_.clear(); }
    std::size_t DistinctSize() const { return counts_.size(); }

private:
    std::unordered_map<std::u16string, std::uint32_t> counts_;
};

}  // namespace nanakamado
