// The order of sorted panes: Japanese dictionary order, letter case ignored, while
// character width (ア/ｱ) and kana type (ア/あ) still tell lines apart.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nanakamado {

class LineCollator {
public:
    LineCollator();
    ~LineCollator();
    LineCollator(const LineCollator&) = delete;
    LineCollator& operator=(const LineCollator&) = delete;

    // <0, 0 or >0 as a sorts before, with or after b.
    int Compare(std::u16string_view a, std::u16string_view b) const;
    // Bytes that compare (as unsigned bytes) in the same order as Compare.
    std::string SortKey(std::u16string_view line) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Sorts lines into ascending LineCollator order; equal lines are all kept.
void SortLines(std::vector<std::u16string>& lines);

}  // namespace nanakamado
