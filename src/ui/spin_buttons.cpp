/*
 * Pairs two arrow buttons with a line edit that holds a bounded whole number. Clicks and arrow
 * keys all go through Step, which reads the current value with Position and writes the new one
 * with SetPosition. position_ is the last accepted value, used whenever the text is not a valid
 * number.
 */
#include "ui/spin_buttons.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace nanakamado::ui {

SpinButtons::SpinButtons(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), buddy_(buddy), minimum_(minimum), maximum_(maximum), position_(minimum) {
    setFocusPolicy(Qt::StrongFocus);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAccessibleName(QStringLiteral("増やす"));
    down_->setAccessibleName(QStringLiteral("減らす"));
    for (QToolButton* button : {up_, down_}) {
        // Clicking an arrow leaves the focus where it is; by keyboard the pair is one tab stop,
        // this widget.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    buddy_->installEventFilter(this);
    // Leaving the box or pressing Enter records a valid number as the new fallback; invalid text
    // leaves position_ unchanged.
    connect(buddy_, &QLineEdit::editingFinished, this, [this] { position_ = Position(); });
    SetPosition(minimum);
}

int SpinButtons::Position() const {
    // The box's text when it is a whole number within the range; other text is not taken.
    bool number = false;
    const int value = buddy_->text().trimmed().toInt(&number);
    // For the range 2 to 8, " 5 " gives 5, while "9", "abc" and an empty box give position_.
    return number && value >= minimum_ && value <= maximum_ ? value : position_;
}

void SpinButtons::SetPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
    buddy_->setText(QString::number(position_));
}

void SpinButtons::Step(int delta) {
    // Typing 6 and stepping up gives 7; at 8, the clamp in SetPosition keeps 8.
    SetPosition(Position() + delta);
}

bool SpinButtons::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Returning true consumes the key, so the line edit does not handle it too.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpinButtons::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Right) return Step(1);
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Left) return Step(-1);
    QWidget::keyPressEvent(event);
}

void SpinButtons::resizeEvent(QResizeEvent*) {
    up_->setGeometry(0, 0, width(), height() / 2);
    // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
    down_->setGeometry(0, height() / 2, width(), height() - height() / 2);
}

}  // namespace nanakamado::ui
