// Spin buttons attached to a number box, as the settings dialog's length boxes use them.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace nanakamado::ui {

// Spin buttons attached to a number box: they step the position by 1 within the range without
// wrapping, as do the arrow keys in the box; a whole number within the range typed into the box
// becomes the position, anything else is not taken.
class SpinButtons : public QWidget {
    Q_OBJECT

public:
    SpinButtons(QLineEdit* buddy, int minimum, int maximum, QWidget* parent);
    int Position() const;
    void SetPosition(int position);  // clamped to the range; the box shows it
    void Step(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_, maximum_, position_;
};

}  // namespace nanakamado::ui
