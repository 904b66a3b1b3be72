#include "text/piece_decoder.h"

#include <unicode/ucnv.h>
#include <unicode/utypes.h>

#include <new>
#include <stdexcept>
#include <string>

namespace nanakamado {

void PieceDecoder::Closer::operator()(UConverter* converter) const {
    ucnv_close(converter);
}

PieceDecoder::PieceDecoder(TextEncoding encoding) {
    UErrorCode status = U_ZERO_ERROR;
    converter_.reset(ucnv_open(EncodingName(encoding), &status));
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU の変換器を開けません: ") + EncodingName(encoding));
    ucnv_setSubstString(converter_.get(), u"\uFFFD", 1, &status);
}

PieceDecoder::~PieceDecoder() = default;

void PieceDecoder::Decode(std::string_view piece, bool last, std::u16string& out) {
    // No encoding here gives more units than bytes, but for the few a cut character carries over
    // from the piece before; the loop below makes room should that ever be more.
    constexpr std::size_t kCarried = 16;
    out.resize(piece.size() + kCarried);
    const char* source = piece.data();
    const char* const sourceEnd = source + piece.size();
    std::size_t written = 0;
    for (;;) {
        char16_t* target = out.data() + written;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(converter_.get(), &target, out.data() + out.size(), &source, sourceEnd, nullptr, last, &status);
        written = static_cast<std::size_t>(target - out.data());
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(out.size() + kCarried + (sourceEnd - source));
            continue;
        }
        if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
        // Malformed bytes become U+FFFD through the substitution: a failure left is ICU's own.
        if (U_FAILURE(status))
            throw std::runtime_error("ICU の変換に失敗しました（ICU のエラー番号 " + std::to_string(status) + "）。");
        break;
    }
    out.resize(written);
}

}  // namespace nanakamado
