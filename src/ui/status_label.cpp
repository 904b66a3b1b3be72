#include "ui/status_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace nanakamado::ui {

StatusLabel::StatusLabel(const QString& role, QWidget* parent) : QLabel(parent) {
    setAccessibleDescription(role);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

void StatusLabel::SetText(const QString& text) {
    setText(text);
    setAccessibleName(text);
}

QSize StatusLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

QSize StatusLabel::sizeHint() const {
    return {0, QLabel::sizeHint().height()};
}

bool StatusLabel::TextFits() const {
    return fontMetrics().horizontalAdvance(text()) <= contentsRect().width();
}

bool StatusLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The whole text, only where the panel cuts it off.
        if (!text().isEmpty() && !TextFits()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QLabel::event(event);
}

void StatusLabel::paintEvent(QPaintEvent* event) {
    if (TextFits()) {
        QLabel::paintEvent(event);
        return;
    }
    // Too long: the beginning stays readable and the rest is cut at the panel's edge.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setClipRect(area);
    style()->drawItemText(&painter, area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, palette(), isEnabled(),
                          text(), foregroundRole());
}

}  // namespace nanakamado::ui
