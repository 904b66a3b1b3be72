// The status bar and its panels: labels that shorten a text too long for them, with an ellipsis,
// instead of asking the window for room, and that screen readers read as their texts.
#pragma once

#include <QLabel>
#include <QStatusBar>
#include <array>

namespace nanakamado::ui {

class StatusLabel : public QLabel {
public:
    // role says what the panel shows (入力行数, 状態 …); it is the panel's accessible description,
    // while its accessible name is the text it shows, or role while it shows none.
    StatusLabel(const QString& role, QWidget* parent);

    // Shows text, and gives it to screen readers as it stands (a label's own name drops '&'). Its
    // first nameLength characters are a name: where the panel is too narrow, that name is
    // shortened in its middle and the rest stays whole; a text without a name (or whose rest
    // itself does not fit) is shortened at its end.
    void SetText(const QString& text, qsizetype nameLength = 0);
    // The text as the panel draws it; the whole text is its tooltip.
    QString ShownText() const;

    // A status panel never sets the window's minimum width, whatever its text.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool TextFits() const;

    QString role_;
    qsizetype nameLength_ = 0;
};

// The bar with its four panels side by side, 2 pixels apart: panels 0 to 2 are fixed in width, and
// panel 3 takes the rest of the bar. Where the bar is narrower than that, the panels keep their
// order and widths and the bar's edge cuts them, so that no panel's text ever runs into another's.
class StatusBar : public QStatusBar {
public:
    static constexpr int kPanelCount = 4;
    static constexpr int kGap = 2;

    // roles: what each panel shows, as StatusLabel takes it.
    StatusBar(const std::array<QString, kPanelCount>& roles, int fixedPanelWidth, QWidget* parent);

    StatusLabel* Panel(int i) const { return panels_[static_cast<std::size_t>(i)]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlacePanels();

    std::array<StatusLabel*, kPanelCount> panels_{};
    int fixedPanelWidth_;
};

}  // namespace nanakamado::ui
