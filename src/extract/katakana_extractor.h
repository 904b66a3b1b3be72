// Katakana word extraction over a sequence of lines, as a pane shows them: a word may run on
// from the end of one line into the next, and a line that is one katakana word is a word alone.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/progress.h"

namespace nanakamado {

// A katakana word as the UTF-8 bytes of its characters, which are three each (E3 82 A1 to
// E3 83 BC): the form in which the byte scan finds them in UTF-8 text and the tool writes them.
struct Utf8Word {
    std::string_view bytes;
};

// Calls call(object, word) with word in the other form; words of more than a few dozen
// characters go through the heap.
void CallWithUtf16(Utf8Word word, void* object, void (*call)(void*, std::u16string_view));
void CallWithUtf8(std::u16string_view word, void* object, void (*call)(void*, Utf8Word));

// A light reference to a callable that takes each word found, as a std::u16string_view or as a
// Utf8Word, whichever the finder holds; a callable that takes only one of them gets the other
// converted. The view lasts only for the call. The callable must outlive the sink.
class WordSink {
public:
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::remove_cv_t<F>, WordSink>>>
    WordSink(F& f)  // NOLINT(google-explicit-constructor): passed where a callable is at hand
        : object_(const_cast<void*>(static_cast<const void*>(&f))),  // F keeps its own constness
          utf16_([](void* object, std::u16string_view word) {
              if constexpr (std::is_invocable_v<F&, std::u16string_view>) {
                  (*static_cast<F*>(object))(word);
              } else {
                  CallWithUtf8(word, object, [](void* o, Utf8Word w) { (*static_cast<F*>(o))(w); });
              }
          }),
          utf8_([](void* object, Utf8Word word) {
              if constexpr (std::is_invocable_v<F&, Utf8Word>) {
                  (*static_cast<F*>(object))(word);
              } else {
                  CallWithUtf16(word, object, [](void* o, std::u16string_view w) { (*static_cast<F*>(o))(w); });
              }
          }) {
        static_assert(std::is_invocable_v<F&, std::u16string_view> || std::is_invocable_v<F&, Utf8Word>);
    }
    void operator()(std::u16string_view word) const { utf16_(object_, word); }
    void operator()(Utf8Word word) const { utf8_(object_, word); }

private:
    void* object_;
    void (*utf16_)(void*, std::u16string_view);
    void (*utf8_)(void*, Utf8Word);
};

// The plain path: lines of UTF-16 text. (KatakanaByteScanner finds the same words straight in
// the bytes of UTF-8 and Shift-JIS text.)
class KatakanaExtractor {
public:
    // Scans one line and appends the words it completes to words.
    void AddLine(std::u16string_view line, std::vector<std::u16string>& words);
    // The same, handing each word to words.
    void AddLineTo(std::u16string_view line, WordSink words);
    // Appends the word still pending after the last line; the extractor is then ready for new text.
    void Finish(std::vector<std::u16string>& words);
    void FinishTo(WordSink words);

private:
    void EndWordInside(WordSink words);
    void ScanHalfWidthRun(std::u16string_view run, bool& onlyWordCharacters, WordSink words);
    std::size_t ScanPiece(std::u16string_view text, bool& onlyWordCharacters, WordSink words);
    void EndLine(std::u16string_view text, WordSink words);

    std::u16string pending_;
    std::u16string normalised_;
};

// Extracts the words of all lines. When progress asks to stop, the lines scanned so far are
// finished as after the last line.
std::vector<std::u16string> ExtractWords(const std::vector<std::u16string>& lines, const ProgressFn& progress = {});

}  // namespace nanakamado
