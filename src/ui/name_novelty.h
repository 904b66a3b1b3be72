// Generation's novelty test against the word and result panes as they are at the moment of
// the test (the user may edit them while walks run), and the names generated but not yet shown.
#pragma once

#include <QObject>
#include <QStringList>
#include <string_view>

#include "model/folded_line_set.h"

class QPlainTextEdit;

namespace nanakamado::ui {

class NameNovelty : public QObject {
public:
    NameNovelty(QPlainTextEdit* words, QPlainTextEdit* results, QObject* parent);

    // An index of the word pane as it is now, built by the analysis as it reads the pane.
    void SetWordIndex(FoldedLineSet index);
    // Whether either pane, or the names not yet shown, hold candidate (letter case ignored).
    // An index is rebuilt only after its pane has changed.
    bool Taken(std::u16string_view candidate);
    // Records a new name; Flush() shows the names recorded so far.
    void Note(const QString& name);
    // Appends the recorded names to the result pane; false when there were none.
    bool Flush();
    // Empties the result pane, without its change handling, and drops the names not yet shown.
    void ClearResults();

private:
    QPlainTextEdit* words_;
    QPlainTextEdit* results_;
    FoldedLineSet wordIndex_;
    FoldedLineSet resultIndex_;
    bool wordIndexStale_ = true;
    bool resultIndexStale_ = true;
    bool appending_ = false;
    QStringList pending_;
};

}  // namespace nanakamado::ui
