#include "text/case_fold.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace nanakamado {
namespace {

// Kana, CJK and the symbols between them never change under case folding; names and words are
// almost all of these, so the common case skips ICU entirely.
bool NeverFolds(char16_t c) {
    return (c < u'A') || (c > u'Z' && c < 0xB5) || (c >= 0x2E80 && c < 0xA640) || (c >= 0xFF01 && c < 0xFF21) ||
           (c > 0xFF3A && c < 0xFF41) || (c > 0xFF5A && c < 0xFFF0);
}

}  // namespace

std::u16string FoldCase(std::u16string_view text) {
    bool plain = true;
    for (char16_t c : text) {
        if (!NeverFolds(c)) {
            plain = false;
            break;
        }
    }
    if (plain) return std::u16string(text);

    std::u16string out(text.size() + 8, u'\0');
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = u_strFoldCase(out.data(), static_cast<int32_t>(out.size()), text.data(),
                                             static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.assign(static_cast<std::size_t>(length), u'\0');
            continue;
        }
        if (U_FAILURE(status)) return std::u16string(text);  // ill-formed input: compare it as it is
        out.resize(static_cast<std::size_t>(length));
        return out;
    }
}

}  // namespace nanakamado
