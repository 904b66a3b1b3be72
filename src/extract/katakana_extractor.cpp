#include "extract/katakana_extractor.h"

#include <array>
#include <cstdint>

#include "text/codepage.h"
#include "text/katakana_tables.h"
#include "text/normalise.h"
#include "text/word_characters.h"

namespace nanakamado {

// Word characters are U+30A1 to U+30FC: three UTF-8 bytes each, led by E3.
void CallWithUtf16(Utf8Word word, void* object, void (*call)(void*, std::u16string_view)) {
    constexpr std::size_t kShort = 64;
    std::array<char16_t, kShort> local;
    std::u16string heap;
    const std::size_t size = word.bytes.size() / 3;
    char16_t* units = local.data();
    if (size > kShort) {
        heap.resize(size);
        units = heap.data();
    }
    const auto* b = reinterpret_cast<const unsigned char*>(word.bytes.data());
    for (std::size_t i = 0; i < size; ++i, b += 3) {
        units[i] = static_cast<char16_t>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
    }
    call(object, std::u16string_view(units, size));
}

void CallWithUtf8(std::u16string_view word, void* object, void (*call)(void*, Utf8Word)) {
    constexpr std::size_t kShort = 64;
    std::array<char, kShort * 3> local;
    std::string heap;
    char* bytes = local.data();
    if (word.size() > kShort) {
        heap.resize(word.size() * 3);
        bytes = heap.data();
    }
    call(object, Utf8Word{std::string_view(bytes, EncodeUtf8Into(word, bytes))});
}

void KatakanaExtractor::EndWordInside(WordSink words) {
    while (!pending_.empty() && pending_.back() == kMiddleDot) pending_.pop_back();
    if (pending_.size() >= 2) words(pending_);
    pending_.clear();
}

void KatakanaExtractor::ScanHalfWidthRun(std::u16string_view run, bool& onlyWordCharacters, WordSink words) {
    // A voiced mark composes only with the kana before it, in the same run; widened, the run
    // holds no half-width character.
    NormaliseLineInto(run, normalised_);  // nothing there to trim
    ScanPiece(normalised_, onlyWordCharacters, words);
}

// Adds the characters of text, up to its first half-width katakana or mark, to the pending
// word, ending words at characters outside words; clears onlyWordCharacters at such a character.
// Returns the number of characters taken.
std::size_t KatakanaExtractor::ScanPiece(std::u16string_view text, bool& onlyWordCharacters, WordSink words) {
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    while (p != end) {
        if (!IsWordCharacter(*p)) {
            if (IsHalfWidthKatakana(*p)) break;
            onlyWordCharacters = false;
            if (!pending_.empty()) EndWordInside(words);
            do {
                ++p;
            } while (p != end && !IsWordCharacter(*p) && !IsHalfWidthKatakana(*p));
            continue;
        }
        // A run of word characters joins the pending word, written in place.
        const char16_t* runEnd = p + 1;
        while (runEnd != end && IsWordCharacter(*runEnd)) ++runEnd;
        std::size_t size = pending_.size();
        pending_.resize(size + static_cast<std::size_t>(runEnd - p));
        char16_t* const word = pending_.data();
        for (; p != runEnd; ++p) {
            const char16_t c = *p;
            // No word starts with ・ or ー, and neither stands twice in a row.
            if ((c == kMiddleDot || c == kLongMark) && (size == 0 || word[size - 1] == c)) continue;
            word[size++] = c;
        }
        pending_.resize(size);
    }
    return static_cast<std::size_t>(p - text.data());
}

void KatakanaExtractor::AddLine(std::u16string_view line, std::vector<std::u16string>& words) {
    const auto push = [&words](std::u16string_view word) { words.emplace_back(word); };
    AddLineTo(line, push);
}

void KatakanaExtractor::AddLineTo(std::u16string_view line, WordSink words) {
    // The line is scanned as normalised (NormaliseLine), without making the whole normalised copy:
    // that widens ASCII, which is no word character before or after, and half-width katakana.
    // So the trimmed line scans as it is, except for its runs of half-width katakana and marks,
    // which are widened one run at a time (a voiced mark composes only with the kana before it,
    // in the same run; widened, the run holds no half-width character).
    const std::u16string_view trimmed = TrimWideView(line);
    bool onlyWordCharacters = true;
    bool widened = false;
    std::size_t start = 0;
    for (;;) {
        start += ScanPiece(trimmed.substr(start), onlyWordCharacters, words);
        std::size_t stop = start;
        while (stop < trimmed.size() && IsHalfWidthKatakana(trimmed[stop])) ++stop;
        if (stop == start) break;  // the end of the line
        ScanHalfWidthRun(trimmed.substr(start, stop - start), onlyWordCharacters, words);
        widened = true;
        start = stop;
    }

    // The normalised line, needed below only when it may equal the end of the pending word
    // (which holds word characters only); else it is not empty, and nothing more happens.
    if (!onlyWordCharacters) return;
    std::u16string_view text = trimmed;
    if (widened) {
        NormaliseLineInto(line, normalised_);
        text = normalised_;
    }
    EndLine(text, words);
}

// text: the normalised line, which holds word characters only.
void KatakanaExtractor::EndLine(std::u16string_view text, WordSink words) {
    const std::u16string_view pending = pending_;
    if ((!text.empty() && pending == text) || (!pending.empty() && text.empty())) {
        // The line is one katakana word, or a carried word met an empty line.
        words(pending_);
        pending_.clear();
    } else if (!text.empty() && pending.size() > text.size() && pending.substr(pending.size() - text.size()) == text) {
        // A katakana-only line after a carried word is a word of its own, not the carried word's end.
        words(pending.substr(0, pending.size() - text.size()));
        const std::u16string_view second = text.front() == kMiddleDot ? text.substr(1) : text;
        if (!second.empty()) words(second);
        pending_.clear();
    }
}

void KatakanaExtractor::Finish(std::vector<std::u16string>& words) {
    const auto push = [&words](std::u16string_view word) { words.emplace_back(word); };
    FinishTo(push);
}

void KatakanaExtractor::FinishTo(WordSink words) {
    if (!pending_.empty()) words(pending_);
    pending_.clear();
}

std::vector<std::u16string> ExtractWords(const std::vector<std::u16string>& lines, const ProgressFn& progress) {
    KatakanaExtractor extractor;
    std::vector<std::u16string> words;
    const std::uint64_t total = lines.size();
    for (std::uint64_t i = 0; i < total; ++i) {
        extractor.AddLine(lines[i], words);
        if (!ReportProgress(progress, i + 1, total)) break;
    }
    extractor.Finish(words);
    return words;
}

}  // namespace nanakamado
