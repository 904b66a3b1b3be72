#include "extract/katakana_extractor.h"

#include "text/katakana_tables.h"
#include "text/normalise.h"

namespace nanakamado {

void KatakanaExtractor::EndWordInside(std::vector<std::u16string>& words) {
    while (!pending_.empty() && pending_.back() == MiddleDot) pending_.pop_back();
    if (pending_.size() >= 2) words.push_back(pending_);
    pending_.clear();
}

void KatakanaExtractor::AddLine(std::u16string_view line, std::vector<std::u16string>& words) {
    NormaliseLineInto(line, normalised_);
    for (char16_t c : normalised_) {
        if (!IsWordChar(c)) {
            EndWordInside(words);
            continue;
        }
        // No word starts with ・ or ー, and neither stands twice in a row.
        if ((c == MiddleDot || c == LongMark) && (pending_.empty() || pending_.back() == c)) continue;
        pending_.push_back(c);
    }

    const std::u16string_view text = normalised_;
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
