// Katakana words straight from the bytes of UTF-8 and Shift-JIS text, without decoding the
// characters that cannot be in a word, and handed on as the UTF-8 bytes they are (Utf8Word).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "extract/katakana_extractor.h"

namespace nanakamado {

class KatakanaByteScanner {
public:
    // The lines of UTF-8 bytes, split at CR LF, lone CR and lone LF as SplitLines splits text:
    // the words are those of KatakanaExtractor::AddLine over each line as DecodeUtf8 decodes it.
    // The text ends at its first NUL byte, if it holds one (as TextBytes ends it): returns the
    // bytes before it, or text.size(). The scan may read up to `readable` bytes from text.data()
    // (at least text.size()), but no further.
    std::size_t AddUtf8Lines(std::string_view text, std::size_t readable, WordSink words);
    // The same for Windows Shift-JIS bytes, as DecodeCp932 decodes each line.
    std::size_t AddCp932Lines(std::string_view text, std::size_t readable, WordSink words);
    // Hands on the word still pending after the last line; the scanner is then ready for new text.
    void Finish(WordSink words);

private:
    // The pending word's UTF-8 bytes, with room to spare past them for copies of a fixed size.
    class WordBytes {
    public:
        static constexpr std::size_t kSlack = 32;
        std::string_view View() const { return {data_.get(), size_}; }
        std::size_t Size() const { return size_; }
        bool Empty() const { return size_ == 0; }
        // Where n more bytes go (and up to kSlack after them may be written over).
        char* Room(std::size_t n) {
            if (capacity_ - size_ < n + kSlack) Grow(n + kSlack);
            return data_.get() + size_;
        }
        void Keep(std::size_t n) { size_ += n; }
        void DropLast(std::size_t n) { size_ -= n; }
        void Clear() { size_ = 0; }

    private:
        void Grow(std::size_t more);
        std::unique_ptr<char[]> data_;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };
    struct LineState {
        bool onlyWordCharacters = true;
        bool widened = false;  // a half-width run was widened
    };

    template <typename Encoding>
    std::size_t AddLines(std::string_view text, std::size_t readable, WordSink words);
    // Append the word characters [p, q), a run of them in UTF-8 or Shift-JIS, to the pending
    // word; asItStands: no character of the run is dropped (see scan_blocks::WordRun).
    void AppendUtf8Run(const unsigned char* p, const unsigned char* q, const unsigned char* readEnd, bool asItStands);
    void AppendCp932Run(const unsigned char* p, const unsigned char* q, bool asItStands);
    template <typename Encoding>
    void AppendRun(const unsigned char* p, const unsigned char* q, const unsigned char* readEnd, bool asItStands);
    template <typename Encoding>
    void HandOnRun(const unsigned char* p, const unsigned char* q, const unsigned char* readEnd, WordSink words);
    // Appends one word character, given as its UTF-8 bytes in one number, by the rules of ・ and ー.
    void AppendCharacter(char* out, std::size_t& size, std::uint32_t code, std::uint32_t& last);
    // The characters of text, a widened half-width run: word characters join the pending word,
    // others end it.
    void ScanWide(std::u16string_view text, LineState& line, WordSink words);
    template <typename Encoding>
    const unsigned char* TakeHalfWidth(const unsigned char* s, const unsigned char* end, LineState& line,
                                       WordSink words);
    // decoded_, a run of half-width katakana.
    void ScanHalfWidthRun(LineState& line, WordSink words);
    // A character outside words: the line is no word alone, and the pending word ends.
    void EndCharacterOutside(LineState& line, WordSink words);
    void EndWordInside(WordSink words);
    // At the end of a line of word characters only, given as UTF-8.
    void EndLine(std::string_view text, WordSink words);
    // The same for a line given as UTF-16 (decoded; widened when it held half-width katakana).
    void EndDecodedLine(bool widened, WordSink words);

    WordBytes pending_;
    std::u16string decoded_;
    std::u16string normalised_;
    std::string lineBytes_;
};

}  // namespace nanakamado
