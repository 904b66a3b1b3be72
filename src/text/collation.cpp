#include "text/collation.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "text/case_fold.h"

namespace nanakamado {

struct LineCollator::Impl {
    UCollator* collator = nullptr;
};

LineCollator::LineCollator() : impl_(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    impl_->collator = ucol_open("ja", &status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU の日本語照合順序を開けません。");
    // ICU's Japanese tailoring tells kana type (ア/あ) apart only at the quaternary level and width
    // (ア/ｱ, a/ａ) only at the identical level, so compare at full strength: case is folded away
    // before comparing, and the higher levels only break ties of the dictionary order.
    ucol_setStrength(impl_->collator, UCOL_IDENTICAL);
}

LineCollator::~LineCollator() {
    ucol_close(impl_->collator);
}

int LineCollator::Compare(std::u16string_view a, std::u16string_view b) const {
    const std::u16string fa = FoldCase(a);
    const std::u16string fb = FoldCase(b);
    return static_cast<int>(ucol_strcoll(impl_->collator, fa.data(), static_cast<int32_t>(fa.size()), fb.data(),
                                         static_cast<int32_t>(fb.size())));
}

std::string LineCollator::SortKey(std::u16string_view line) const {
    const std::u16string folded = FoldCase(line);
    std::string key(folded.size() * 4 + 16, '\0');
    for (;;) {
        const int32_t needed =
            ucol_getSortKey(impl_->collator, folded.data(), static_cast<int32_t>(folded.size()),
                            reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
        if (needed <= static_cast<int32_t>(key.size())) {
            key.resize(needed > 0 ? static_cast<std::size_t>(needed - 1) : 0);  // drop the terminating zero
            return key;
        }
        key.assign(static_cast<std::size_t>(needed), '\0');
    }
}

void SortLines(std::vector<std::u16string>& lines) {
    const LineCollator collator;
    std::vector<std::string> keys;
    keys.reserve(lines.size());
    for (const auto& line : lines) keys.push_back(collator.SortKey(line));
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::u16string> sorted;
    sorted.reserve(lines.size());
    for (std::size_t i : order) sorted.push_back(std::move(lines[i]));
    lines = std::move(sorted);
}

}  // namespace nanakamado
