#include "model/folded_line_set.h"

#include "text/case_fold.h"

namespace nanakamado {

FoldedLineSet::FoldedLineSet(const std::vector<std::u16string>& lines) {
    counts_.reserve(lines.size());
    for (const auto& line : lines) Add(line);
}

void FoldedLineSet::Add(std::u16string_view line) { ++counts_[FoldCase(line)]; }

void FoldedLineSet::Remove(std::u16string_view line) {
    const auto it = counts_.find(FoldCase(line));
    if (it == counts_.end()) return;
    if (--it->second == 0) counts_.erase(it);
}

bool FoldedLineSet::Contains(std::u16string_view line) const { return counts_.count(FoldCase(line)) != 0; }

}  // namespace nanakamado
