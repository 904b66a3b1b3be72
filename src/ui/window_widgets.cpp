#include "ui/window_widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/input_pane.h"
#include "ui/list_pane.h"
#include "ui/status_label.h"

namespace nanakamado::ui {
namespace {

const QString kPaneFace = QStringLiteral("ＭＳ ゴシック");
const QString kWindowFace = QStringLiteral("ＭＳ Ｐゴシック");

QFont PixelFont(const QString& face, int pixels) {
    QFont font(face);
    font.setPixelSize(pixels);
    return font;
}

QWidget* Panel(const char* name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

QPlainTextEdit* Pane(const char* name, const QString& accessibleName, QWidget* parent, bool wraps) {
    QPlainTextEdit* pane = wraps ? static_cast<QPlainTextEdit*>(new InputPane(parent)) : new ListPane(parent);
    pane->setObjectName(QString::fromLatin1(name));
    pane->setAccessibleName(accessibleName);
    NameScrollBars(pane, accessibleName);
    QFont font = PixelFont(kPaneFace, 12);
    // Laying out a large text twice as fast; fonts with typographic features are still shaped.
    font.setStyleStrategy(QFont::PreferNoShaping);
    pane->setFont(font);
    pane->setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // A line is broken where the room ends. Breaking at word boundaries first would measure the
    // whole rest of a line without break points again for every line it displays.
    if (wraps) pane->setWordWrapMode(QTextOption::WrapAnywhere);
    // Bars that came and went would change the wrap width under the text, and every change of
    // a pane's width gives each of its blocks a layout of its own.
    pane->setHorizontalScrollBarPolicy(wraps ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setTabChangesFocus(true);
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    pane->setFrameShape(QFrame::StyledPanel);
    return pane;
}

QPushButton* Button(const char* name, const QString& caption, const QString& accessibleName, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(accessibleName);
    button->setCursor(Qt::PointingHandCursor);
    button->setEnabled(false);
    return button;
}

// A strip whose buttons keep their distance to all four edges, like anchored controls.
class ButtonStrip : public QWidget {
public:
    ButtonStrip(const char* name, QWidget* parent, int height) : QWidget(parent) {
        setObjectName(QString::fromLatin1(name));
        setFixedHeight(height);
    }
    void Anchor(QWidget* child, QRect design, int designWidth) { anchors_.push_back({child, design, designWidth}); }

protected:
    void resizeEvent(QResizeEvent*) override {
        for (const auto& a : anchors_) {
            const int rightGap = a.designWidth - (a.design.x() + a.design.width());
            const int bottomGap = height() - (a.design.y() + a.design.height());
            a.child->setGeometry(a.design.x(), a.design.y(), std::max(0, width() - a.design.x() - rightGap),
                                 std::max(0, height() - a.design.y() - std::max(0, bottomGap)));
        }
    }

private:
    struct AnchorSpec {
        QWidget* child;
        QRect design;
        int designWidth;
    };
    std::vector<AnchorSpec> anchors_;
};

// The walk-count box's style: the drop-down arrow takes only the room that the longest entry
// leaves in the box's design width, measured in the face the box renders in. A style's own arrow
// (19 of the 89 pixels in Fusion) would hide the end of "10,000回".
class WalkCountStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const auto* box = qobject_cast<const QComboBox*>(widget);
        if (control != CC_ComboBox || box == nullptr || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField)) {
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
        const QRect r = option->rect;
        const int styleArrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget).width();
        int widest = 0;
        for (int i = 0; i < box->count(); ++i) {
            widest = std::max(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
        }
        // The label is drawn a pixel inside the field; the field starts inside the frame.
        const int field = widest + 2 * kTextMargin;
        const int arrow =
            std::clamp(r.width() - kFrame - field - kFrame, kNarrowestArrow, std::max(kNarrowestArrow, styleArrow));
        const QRect shown = part == SC_ComboBoxArrow ? QRect(r.right() - arrow + 1, r.top(), arrow, r.height())
                                                     : QRect(r.left() + kFrame, r.top() + kFrame,
                                                             r.width() - arrow - 2 * kFrame, r.height() - 2 * kFrame);
        return visualRect(option->direction, r, shown);
    }

private:
    static constexpr int kFrame = 2;
    static constexpr int kTextMargin = 1;
    static constexpr int kNarrowestArrow = 11;  // room for the arrow and a pixel either side
};

}  // namespace

QString FramedGroupBoxStyle() {
    return QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0 2px; }");
}

void NameScrollBars(QAbstractScrollArea* area, const QString& areaName) {
    area->verticalScrollBar()->setAccessibleName(areaName + QStringLiteral("の垂直スクロールバー"));
    area->horizontalScrollBar()->setAccessibleName(areaName + QStringLiteral("の水平スクロールバー"));
}

void SetControlColour(QWidget* control, bool windowColour) {
    QPalette palette = control->palette();
    const QPalette& standard = QApplication::palette();
    const QColor colour = windowColour ? standard.color(QPalette::Active, QPalette::Base)
                                       : standard.color(QPalette::Active, QPalette::Button);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, colour);
        palette.setColor(group, QPalette::Window, colour);
        // A drop-down list that takes no typing is drawn as a button by most styles (Fusion,
        // Windows Vista): its face is the colour that shows.
        if (qobject_cast<QComboBox*>(control) != nullptr) palette.setColor(group, QPalette::Button, colour);
    }
    control->setPalette(palette);
}

void PlacePanels(const WindowWidgets& w, QWidget* client, int inputHeight, int wordWidth) {
    const int width = std::max(0, client->width() - 2);
    const int below = std::max(0, client->height() - 1 - inputHeight);
    w.inputPanel->setGeometry(1, 1, width, inputHeight);
    w.columns->setGeometry(1, 1 + inputHeight, width, below);
    w.wordColumn->setGeometry(0, 0, std::min(wordWidth, width), below);
    w.resultColumn->setGeometry(std::min(wordWidth, width), 0, std::max(0, width - wordWidth), below);
}

void SwitchControl(QWidget* control, bool on) {
    SetControlColour(control, on);
    control->setEnabled(on);
}

WindowWidgets BuildWindowWidgets(QMainWindow* window) {
    WindowWidgets w;
    window->setFont(PixelFont(kWindowFace, 12));

    // Placed by hand (PlacePanels): the sizes follow the window's, and fixed sizes in a layout
    // would stop the user from making the window smaller.
    auto* central = new QWidget(window);
    central->setObjectName(QStringLiteral("Panel123"));

    w.inputPanel = Panel("Panel1", central);
    auto* inputLayout = new QVBoxLayout(w.inputPanel);
    inputLayout->setContentsMargins(2, 2, 2, 2);
    w.inputPane = Pane("Memo1", QStringLiteral("入力ウィンドウ"), w.inputPanel, true);
    inputLayout->addWidget(w.inputPane);

    auto* columns = Panel("Panel23", central);
    w.columns = columns;

    // The word column: Extract strip above the word pane.
    w.wordColumn = Panel("Panel2", columns);
    auto* wordLayout = new QVBoxLayout(w.wordColumn);
    wordLayout->setContentsMargins(2, 2, 2, 2);
    wordLayout->setSpacing(0);
    auto* wordStrip = new ButtonStrip("Panel13", w.wordColumn, kStripHeight);
    w.wordStrip = wordStrip;
    w.extractButton = Button("Button1", QStringLiteral("抽出(&S)"), QStringLiteral("抽出"), wordStrip);
    w.abortExtractButton =
        Button("Button11", QStringLiteral("打ち切り(&P)"), QStringLiteral("抽出の打ち切り"), wordStrip);
    w.abortExtractButton->hide();
    wordStrip->Anchor(w.extractButton, QRect(2, 1, 232, 30), 253);
    wordStrip->Anchor(w.abortExtractButton, QRect(2, 1, 232, 30), 253);
    wordLayout->addWidget(wordStrip);
    w.wordPane = Pane("Memo2", QStringLiteral("抽出ウィンドウ"), w.wordColumn, false);
    wordLayout->addWidget(w.wordPane, 1);

    // The result column: Generate strip, with the walk-count box over the button's left part.
    auto* resultColumn = Panel("Panel3", columns);
    w.resultColumn = resultColumn;
    auto* resultLayout = new QVBoxLayout(resultColumn);
    resultLayout->setContentsMargins(2, 2, 2, 2);
    resultLayout->setSpacing(0);
    auto* resultStrip = new ButtonStrip("Panel4", resultColumn, 36);
    w.resultStrip = resultStrip;
    w.generateButton = Button("Button3", QStringLiteral("\u3000\u3000生成(&G)"), QStringLiteral("生成"), resultStrip);
    w.walkCountBox = new QComboBox(resultStrip);
    w.walkCountBox->setObjectName(QStringLiteral("ComboBox3"));
    w.walkCountBox->setAccessibleName(QStringLiteral("生成回数"));
    w.walkCountBox->view()->setAccessibleName(QStringLiteral("生成回数の一覧"));
    NameScrollBars(w.walkCountBox->view(), QStringLiteral("生成回数の一覧"));
    w.walkCountBox->addItems({QStringLiteral("     10回"), QStringLiteral("   100回"), QStringLiteral(" 1,000回"),
                              QStringLiteral("10,000回")});
    w.walkCountBox->setFont(PixelFont(kWindowFace, 15));
    w.walkCountBox->setGeometry(5, 4, 89, 23);
    auto* walkCountStyle = new WalkCountStyle;
    walkCountStyle->setParent(w.walkCountBox);
    w.walkCountBox->setStyle(walkCountStyle);
    w.walkCountBox->setCursor(Qt::PointingHandCursor);
    SwitchControl(w.walkCountBox, false);
    w.abortGenerateButton =
        Button("Button31", QStringLiteral("打ち切り(&P)"), QStringLiteral("生成の打ち切り"), resultStrip);
    w.abortGenerateButton->hide();
    resultStrip->Anchor(w.generateButton, QRect(2, 1, 233, 30), 248);
    resultStrip->Anchor(w.abortGenerateButton, QRect(2, 1, 233, 30), 248);
    w.generateButton->lower();
    w.walkCountBox->raise();
    w.abortGenerateButton->raise();
    resultLayout->addWidget(resultStrip);
    w.resultPane = Pane("Memo3", QStringLiteral("生成ウィンドウ"), resultColumn, false);
    resultLayout->addWidget(w.resultPane, 1);

    window->setCentralWidget(central);

    // Panels 0–2 keep their width; panel 3 takes the rest and clips what does not fit. Neither
    // the panels nor the bar set the window's minimum width: the window has none.
    auto* statusBar = new StatusBar(
        {QStringLiteral("入力行数"), QStringLiteral("抽出語数"), QStringLiteral("生成数"), QStringLiteral("状態")},
        kStatusPanelWidth, window);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setAccessibleName(QStringLiteral("ステータスバー"));
    statusBar->setFixedHeight(kStatusBarHeight);
    statusBar->setMinimumWidth(1);
    for (int i = 0; i < StatusBar::kPanelCount; ++i) w.statusPanels[static_cast<std::size_t>(i)] = statusBar->Panel(i);
    w.statusBar = statusBar;
    window->setStatusBar(w.statusBar);

    // Tab order: the result column comes before the word column.
    QWidget::setTabOrder(w.inputPane, w.resultPane);
    QWidget::setTabOrder(w.resultPane, w.generateButton);
    QWidget::setTabOrder(w.generateButton, w.walkCountBox);
    QWidget::setTabOrder(w.walkCountBox, w.abortGenerateButton);
    QWidget::setTabOrder(w.abortGenerateButton, w.wordPane);
    QWidget::setTabOrder(w.wordPane, w.extractButton);
    QWidget::setTabOrder(w.extractButton, w.abortExtractButton);

    SwitchControl(w.inputPane, true);
    SwitchControl(w.wordPane, false);
    SwitchControl(w.resultPane, false);
    return w;
}

}  // namespace nanakamado::ui
