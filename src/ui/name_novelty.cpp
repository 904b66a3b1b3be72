/*
 * Tests candidate names against case-folded line sets of the word and result panes, plus the names
 * noted but not yet appended. The document signals only mark a set stale, and Taken() rebuilds it
 * at the next test. Note() queues a name and Flush() moves the queue into the result pane.
 */
#include "ui/name_novelty.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "ui/pane_lines.h"
#include "ui/pane_text.h"

namespace nanakamado::ui {

NameNovelty::NameNovelty(QPlainTextEdit* words, QPlainTextEdit* results, QObject* parent)
    : QObject(parent), words_(words), results_(results) {
    // The documents' own signal: it also reports the program's clearing, which the panes' is not.
    connect(words->document(), &QTextDocument::contentsChanged, this, [this] { wordIndexStale_ = true; });
    connect(results->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!appending_) resultIndexStale_ = true;
    });
}

void NameNovelty::SetWordIndex(FoldedLineSet index) {
    wordIndex_ = std::move(index);
    wordIndexStale_ = false;
}

bool NameNovelty::Taken(std::u16string_view candidate) {
    if (wordIndexStale_) SetWordIndex(FoldedLineSet(PaneLinesUtf16(words_)));
    if (resultIndexStale_) {
        resultIndex_ = FoldedLineSet(PaneLinesUtf16(results_));
        // Queued names are not in the pane yet, so a set built from its lines alone would let them
        // be generated twice.
        for (const QString& name : pending_) resultIndex_.Add(name.toStdU16String());
        resultIndexStale_ = false;
    }
    return wordIndex_.Contains(candidate) || resultIndex_.Contains(candidate);
}

void NameNovelty::Note(const QString& name) {
    pending_.append(name);
    if (!resultIndexStale_) resultIndex_.Add(name.toStdU16String());
}

bool NameNovelty::Flush() {
    if (pending_.isEmpty()) return false;
    // The names being appended are already in the index, or will be read at its pending rebuild,
    // so this change need not mark it stale.
    appending_ = true;
    AppendPaneLines(results_, pending_);
    appending_ = false;
    pending_.clear();
    return true;
}

void NameNovelty::ClearResults() {
    ClearPane(results_);
    pending_.clear();
}

}  // namespace nanakamado::ui
