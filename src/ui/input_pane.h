// The input pane: text pasted or dragged into it is held as a file's text is, a line longer
// than kMaxBlockLength in several blocks, so that no paste gives the pane a line it must lay
// out whole at once.
#pragma once

#include <QPlainTextEdit>

namespace nanakamado::ui {

class InputPane : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace nanakamado::ui
