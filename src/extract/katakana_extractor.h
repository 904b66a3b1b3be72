// Katakana word extraction over a sequence of lines, as a pane shows them: a word may run on
// from the end of one line into the next, and a line that is one katakana word is a word alone.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/progress.h"

namespace nanakamado {

// A light reference to a callable that takes each word found; the view lasts only for the call.
// The callable must outlive the sink.
class WordSink {
public:
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::remove_cv_t<F>, WordSink>>>
    WordSink(F& f)  // NOLINT(google-explicit-constructor): passed where a callable is at hand
        : object_(const_cast<void*>(static_cast<const void*>(&f))),  // F keeps its own constness
          call_([](void* object, std::u16string_view word) { (*static_cast<F*>(object))(word); }) {}
    void operator()(std::u16string_view word) const { call_(object_, word); }

private:
    void* object_;
    void (*call_)(void*, std::u16string_view);
};

class KatakanaExtractor {
public:
    // Scans one line and appends the words it completes to words.
    void AddLine(std::u16string_view line, std::vector<std::u16string>& words);
    // The same, handing each word to words.
    void AddLineTo(std::u16string_view line, WordSink words);
    // The same for each line of UTF-8 bytes, split at CR LF, lone CR and lone LF as SplitLines
    // splits text, scanned without decoding the characters that cannot be in a
    // word: the words are those of AddLine over each line as DecodeUtf8 decodes it. The scan may
    // read up to `readable` bytes from text.data() (at least text.size()), but no further.
    void AddUtf8Lines(std::string_view text, std::size_t readable, WordSink words);
    // The same for Windows Shift-JIS bytes, as DecodeCp932 decodes each line.
    void AddCp932Lines(std::string_view text, std::size_t readable, WordSink words);
    // Appends the word still pending after the last line; the extractor is then ready for new text.
    void Finish(std::vector<std::u16string>& words);
    void FinishTo(WordSink words);

private:
    void EndWordInside(WordSink words);
    // Appends c and the word characters that next() gives after it, up to its 0, to the pending word.
    template <typename NextFn>
    void AppendWordRun(char16_t c, NextFn next);
    void ScanHalfWidthRun(std::u16string_view run, bool& onlyWordCharacters, WordSink words);
    std::size_t ScanPiece(std::u16string_view text, bool& onlyWordCharacters, WordSink words);
    void EndLine(std::u16string_view text, WordSink words);
    // What the characters of one line have been so far.
    struct LineState {
        bool onlyWordCharacters = true;
        bool widened = false;  // a half-width run was widened
    };
    // The character at p: a run of word characters or of half-width katakana joins the pending
    // word; a character outside words ends it. Returns where the next character starts.
    const unsigned char* TakeUtf8Character(const unsigned char* p, const unsigned char* end, LineState& line,
                                           WordSink words);
    const unsigned char* TakeCp932Character(const unsigned char* p, const unsigned char* end, LineState& line,
                                            WordSink words);
    // The lines of text given as bytes in Encoding (UTF-8 or Shift-JIS).
    template <typename Encoding>
    void AddByteLines(std::string_view text, std::size_t readable, WordSink words);
    // A line of word characters only, decoded into decoded_ (widened when it held half-width ones).
    void EndDecodedLine(bool widened, WordSink words);

    std::u16string pending_;
    std::u16string normalised_;
    std::u16string decoded_;
};

// Extracts the words of all lines. When progress asks to stop, the lines scanned so far are
// finished as after the last line.
std::vector<std::u16string> ExtractWords(const std::vector<std::u16string>& lines, const ProgressFn& progress = {});

}  // namespace nanakamado
