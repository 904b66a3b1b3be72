/*
 * Shows status texts cut to the room their panel has, and lays those panels along the bar. SetText
 * keeps the whole text and the length of its leading name; each paint measures again, so a resize
 * leaves no stale shortened copy. Painting and the tooltip share one fit test, so the tooltip
 * appears where the drawing is cut. The bar computes the panels' geometry once they are created
 * and again on each resize.
 */
#include "ui/status_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace nanakamado::ui {

StatusLabel::StatusLabel(const QString& role, QWidget* parent) : QLabel(parent), role_(role) {
    setAccessibleName(role);
    setAccessibleDescription(role);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

void StatusLabel::SetText(const QString& text, qsizetype nameLength) {
    // Keeps the split inside the text: a length of 10 for a 4-character text becomes 4, making all
    // of it the name.
    nameLength_ = std::clamp<qsizetype>(nameLength, 0, text.size());
    setText(text);
    setAccessibleName(text.isEmpty() ? role_ : text);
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

QString StatusLabel::ShownText() const {
    if (TextFits()) return text();
    const QFontMetrics metrics = fontMetrics();
    const int room = contentsRect().width();
    const QString rest = text().mid(nameLength_);
    // With 100 pixels of room and a rest 40 wide, the name gets 60. With a rest 95 wide only 5
    // remain, too few for the ellipsis, and the whole text is cut at its end instead.
    const int nameRoom = room - metrics.horizontalAdvance(rest);
    if (nameLength_ > 0 && nameRoom >= metrics.horizontalAdvance(QStringLiteral("\u2026"))) {
        return metrics.elidedText(text().left(nameLength_), Qt::ElideMiddle, nameRoom) + rest;
    }
    return metrics.elidedText(text(), Qt::ElideRight, room);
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
        // Handled in both cases, so QLabel's own tooltip handling never runs.
        return true;
    }
    return QLabel::event(event);
}

void StatusLabel::paintEvent(QPaintEvent* event) {
    if (TextFits()) {
        QLabel::paintEvent(event);
        return;
    }
    // Skips QLabel's painting, which would draw the uncut text; only the frame comes from the base
    // class.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setClipRect(area);
    style()->drawItemText(&painter, area, alignment() | Qt::TextSingleLine, palette(), isEnabled(), ShownText(),
                          foregroundRole());
}

StatusBar::StatusBar(const std::array<QString, kPanelCount>& roles, int fixedPanelWidth, QWidget* parent)
    : QStatusBar(parent), fixedPanelWidth_(fixedPanelWidth) {
    setSizeGripEnabled(false);
    // The panels are placed by hand, not by the bar's own layout, which would push panels of a
    // fixed width past one another, and past the bar's edge, on a narrow bar.
    for (int i = 0; i < kPanelCount; ++i) {
        auto* panel = new StatusLabel(roles[static_cast<std::size_t>(i)], this);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panels_[static_cast<std::size_t>(i)] = panel;
    }
    PlacePanels();
}

void StatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    PlacePanels();
}

void StatusBar::PlacePanels() {
    const int barWidth = width();
    int x = 0;
    for (int i = 0; i < kPanelCount; ++i) {
        StatusLabel* panel = panels_[static_cast<std::size_t>(i)];
        const int designed = i + 1 < kPanelCount ? fixedPanelWidth_ : barWidth - x;
        // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
        // With a fixed width of 100 and a bar of 250, panel 2 starts at 204 and shows 46 pixels;
        // panel 3 would start at 306, gets 0 and is hidden.
        const int shown = std::clamp(barWidth - x, 0, std::max(0, designed));
        panel->setGeometry(x, 2, shown, std::max(0, height() - 2));
        panel->setVisible(shown > 0);
        x += designed + kGap;
    }
}

}  // namespace nanakamado::ui
