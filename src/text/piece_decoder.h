// Decoding a text piece by piece through one ICU converter, for the encodings DecodeText leaves to
// ICU (UTF-16, EUC-JP, ISO-2022-JP): a long text decodes without room for all of it at once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "text/codepage.h"

struct UConverter;

namespace nanakamado {

class PieceDecoder {
public:
    explicit PieceDecoder(TextEncoding encoding);
    ~PieceDecoder();
    PieceDecoder(const PieceDecoder&) = delete;
    PieceDecoder& operator=(const PieceDecoder&) = delete;

    // Decodes the next piece of the bytes into out, replacing what out held. A character or an
    // escape sequence cut at the end of a piece is finished by the next, so the pieces give the
    // same characters as DecodeText gives for their bytes together; last: no piece follows, and
    // what is left unfinished becomes U+FFFD.
    void Decode(std::string_view piece, bool last, std::u16string& out);

private:
    struct Closer {
        void operator()(UConverter* converter) const;
    };
    std::unique_ptr<UConverter, Closer> converter_;
};

}  // namespace nanakamado
