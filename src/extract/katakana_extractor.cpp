#include "extract/katakana_extractor.h"

#include "text/katakana_tables.h"
#include "text/normalise.h"

namespace nanakamado {
namespace {

// Every word character lies in U+30A1 (ァ) … U+30FC (ー): the range test spares the other
// characters, most of any text, the table look-up.
constexpr bool InWordRange(char16_t c) { return c >= u'ァ' && c <= u'ー'; }
static_assert([] {
    for (char16_t c : KatakanaSet)
        if (!InWordRange(c)) return false;
    return true;
}());

bool IsWordCharacter(char16_t c) { return InWordRange(c) && IsWordChar(c); }

bool IsHalfWidthKana(char16_t c) { return c >= 0xFF61 && c <= 0xFF9F; }

}  // namespace

void KatakanaExtractor::EndWordInside(std::vector<std::u16string>& words) {
    while (!pending_.empty() && pending_.back() == MiddleDot) pending_.pop_back();
    if (pending_.size() >= 2) words.push_back(pending_);
    pending_.clear();
}

// Adds the characters of text, up to its first half-width katakana or mark, to the pending
// word, ending words at characters outside words; clears onlyWordCharacters at such a character.
// Returns the number of characters taken.
std::size_t KatakanaExtractor::ScanPiece(std::u16string_view text, bool& onlyWordCharacters,
                                         std::vector<std::u16string>& words) {
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    while (p != end) {
        if (!IsWordCharacter(*p)) {
            if (IsHalfWidthKana(*p)) break;
            onlyWordCharacters = false;
            if (!pending_.empty()) EndWordInside(words);
            do {
                ++p;
            } while (p != end && !IsWordCharacter(*p) && !IsHalfWidthKana(*p));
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
            if ((c == MiddleDot || c == LongMark) && (size == 0 || word[size - 1] == c)) continue;
            word[size++] = c;
        }
        pending_.resize(size);
    }
    return static_cast<std::size_t>(p - text.data());
}

void KatakanaExtractor::AddLine(std::u16string_view line, std::vector<std::u16string>& words) {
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
        while (stop < trimmed.size() && IsHalfWidthKana(trimmed[stop])) ++stop;
        if (stop == start) break;  // the end of the line
        NormaliseLineInto(trimmed.substr(start, stop - start), normalised_);  // nothing there to trim
        ScanPiece(normalised_, onlyWordCharacters, words);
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
    const std::u16string_view pending = pending_;
    if ((!text.empty() && pending == text) || (!pending.empty() && text.empty())) {
        // The line is one katakana word, or a carried word met an empty line.
        words.push_back(pending_);
        pending_.clear();
    } else if (!text.empty() && pending.size() > text.size() && pending.substr(pending.size() - text.size()) == text) {
        // A katakana-only line after a carried word is a word of its own, not the carried word's end.
        words.emplace_back(pending.substr(0, pending.size() - text.size()));
        const std::u16string_view second = text.front() == MiddleDot ? text.substr(1) : text;
        if (!second.empty()) words.emplace_back(second);
        pending_.clear();
    }
}

void KatakanaExtractor::Finish(std::vector<std::u16string>& words) {
    if (!pending_.empty()) words.push_back(pending_);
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
