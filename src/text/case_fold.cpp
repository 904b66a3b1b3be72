#include "text/case_fold.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace nanakamado {
namespace {

// Kana, CJK and the symbols between them never change under case folding; names and words are
// almost all of these, so the common case skips ICU entirely. Tested for every unit: one unsigned
// comparison per range, the kana range first.
bool NeverFolds(char16_t c) {
    const unsigned u = c;
    return u - 0x2E80U < 0xA640U - 0x2E80U ||                  // CJK, kana and their symbols
           (u < 0xB5U && u - u'A' > unsigned{u'Z' - u'A'}) ||  // ASCII and Latin-1 up to µ, but A to Z
           (u - 0xFF01U < 0xFFF0U - 0xFF01U && u - 0xFF21U > 0xFF3AU - 0xFF21U &&
            u - 0xFF41U > 0xFF5AU - 0xFF41U);  // full-width forms, but Ａ to Ｚ and ａ to ｚ
}

}  // namespace

std::u16string FoldCase(std::u16string_view text) {
    std::u16string out;
    const std::u16string_view folded = FoldCaseView(text, out);
    if (folded.data() != out.data()) return std::u16string(folded);
    return out;
}

std::u16string_view FoldCaseView(std::u16string_view text, std::u16string& out) {
    bool plain = true;
    for (char16_t c : text) {
        if (!NeverFolds(c)) {
            plain = false;
            break;
        }
    }
    if (plain) return text;

    // Most text keeps its length; the rare expansion is told by ICU and tried once more.
    out.resize(text.size() + 8);
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = u_strFoldCase(out.data(), static_cast<int32_t>(out.size()), text.data(),
                                             static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(static_cast<std::size_t>(length));
            continue;
        }
        if (U_FAILURE(status)) return text;  // ill-formed input: compare it as it is
        out.resize(static_cast<std::size_t>(length));
        return out;
    }
}

}  // namespace nanakamado
