// One panel of the status bar: a label that clips a text too long for it instead of asking the
// window for room, and that screen readers read as its text.
#pragma once

#include <QLabel>

namespace nanakamado::ui {

class StatusLabel : public QLabel {
public:
    // role says what the panel shows (入力行数, 状態 …); it is the panel's accessible description,
    // while its accessible name is the text it shows.
    StatusLabel(const QString& role, QWidget* parent);

    // Shows text, and gives it to screen readers as it stands (a label's own name drops '&').
    void SetText(const QString& text);

    // A status panel never sets the window's minimum width, whatever its text.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool TextFits() const;
};

}  // namespace nanakamado::ui
