// Conversion between file bytes and UTF-16 text, and detection of a file's encoding.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nanakamado {

enum class TextEncoding { Cp932, Utf8, Utf16LE, Utf16BE, EucJp, Iso2022Jp };

const char* EncodingName(TextEncoding encoding);

// A byte-order mark decides; otherwise UTF-8 when it has well-formed multi-byte sequences and at
// most one malformed piece for every sixteen of them (a stray byte, a cut last character);
// otherwise EUC-JP or ISO-2022-JP when the detector says so and the bytes decode cleanly;
// otherwise Windows Shift-JIS.
TextEncoding DetectEncoding(std::string_view bytes);

// The encodings in which bytes without a byte-order mark decode cleanly (their first 64 KiB), of
// those DetectEncoding weighs, in its order: UTF-8, EUC-JP, ISO-2022-JP, Windows Shift-JIS, and
// UTF-16 (little-endian, then big-endian) for bytes with a NUL, which no other Japanese text has.
// Bytes of seven bits read as ASCII in each: ISO-2022-JP for those with its escapes, else none.
// For a text that gives no word as detected, the others are what a person might try.
std::vector<TextEncoding> EncodingCandidates(std::string_view bytes);

// Number of bytes of the byte-order mark that DetectEncoding recognised (0 when none).
std::size_t ByteOrderMarkLength(std::string_view bytes, TextEncoding encoding);

// Decodes bytes (without byte-order mark); malformed input becomes U+FFFD.
std::u16string DecodeText(std::string_view bytes, TextEncoding encoding);

std::u16string DecodeCp932(std::string_view bytes);
// The same into out, whose storage is reused: for decoding many short pieces (lines) quickly.
void DecodeCp932Into(std::string_view bytes, std::u16string& out);

// The characters of the Windows Shift-JIS pairs with the given lead byte, indexed by the trail
// byte (what DecodeCp932 gives for the pair); 0 where a pair is unmapped or the byte leads none.
const char16_t* Cp932PairRow(unsigned char lead);

// A character that has no Windows Shift-JIS form.
class UnmappableCharacterError : public std::runtime_error {
public:
    UnmappableCharacterError(std::size_t offset, char32_t character);
    std::size_t Offset() const { return offset_; }  // UTF-16 position in the text given
    char32_t Character() const { return character_; }

private:
    std::size_t offset_;
    char32_t character_;
};

// Encodes to Windows Shift-JIS; throws UnmappableCharacterError rather than substituting.
std::string EncodeCp932(std::u16string_view text);

std::string EncodeUtf8(std::u16string_view text);
// Appends the UTF-8 form of text to out, without a string of its own.
void AppendUtf8(std::u16string_view text, std::string& out);
// Writes the UTF-8 form of text at out, which has room for three bytes a unit; returns its length.
std::size_t EncodeUtf8Into(std::u16string_view text, char* out);
// ICU's decoding; malformed pieces become U+FFFD.
std::u16string DecodeUtf8(std::string_view bytes);
// Whether bytes are UTF-8 throughout: no malformed piece, no surrogate, nothing past U+10FFFF.
bool IsWellFormedUtf8(std::string_view bytes);
// The same result into out, whose storage is reused: for decoding many lines quickly.
void DecodeUtf8Into(std::string_view bytes, std::u16string& out);

// "U+30A2" style name of a code point, for messages.
std::string CodePointName(char32_t c);

}  // namespace nanakamado
