/*
 * Creates the widget tree of the main window and later positions, recolours and enables parts of
 * it. BuildFormWidgets makes the panes, buttons and strips through the small factories here, gives
 * them their starting state and returns plain pointers; Qt's parent chain owns the widgets, so the
 * pointers last no longer than the window. Layouts arrange the inside of each panel, but the
 * panels themselves have no geometry until PlacePanels runs. Button positions come from
 * ButtonStrip, which recomputes them whenever it is resized.
 */
#include "ui/form_widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace nanakamado::ui {
namespace {

// These strings serve both as the family a font asks for and as the substitution key, so the two
// uses must stay identical.
const QString kPaneFace = QStringLiteral("ＭＳ ゴシック");
const QString kWindowFace = QStringLiteral("ＭＳ Ｐゴシック");

QFont PixelFont(const QString& face, int pixels) {
    QFont font(face);
    // A pixel size keeps the text in step with the pixel geometry used here; a point size would
    // vary with the screen's DPI.
    font.setPixelSize(pixels);
    return font;
}

QWidget* Panel(const char* name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

QPlainTextEdit* Pane(const char* name, const QString& accessibleName, QWidget* parent, bool wraps) {
    auto* pane = new QPlainTextEdit(parent);
    pane->setObjectName(QString::fromLatin1(name));
    pane->setAccessibleName(accessibleName);
    QFont font = PixelFont(kPaneFace, 12);
    // Laying out a large text twice as fast; fonts with typographic features are still shaped.
    font.setStyleStrategy(QFont::PreferNoShaping);
    pane->setFont(font);
    pane->setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Text wrapped at the pane's own width leaves nothing to scroll sideways.
    pane->setHorizontalScrollBarPolicy(wraps ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab leaves the pane instead of typing a tab character, so the tab order set in
    // BuildFormWidgets also works from inside the text.
    pane->setTabChangesFocus(true);
    // Qt shows no menu of its own under this policy; it emits customContextMenuRequested, and a
    // menu appears only if a slot opens one.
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
    // Only records the child; its geometry is set at the strip's next resize. The design rectangle
    // is in strip coordinates, for a strip designWidth wide, so child must be parented to this
    // strip. The strip keeps the bare pointer and uses it on every resize.
    void Anchor(QWidget* child, QRect design, int designWidth) {
        anchors_.push_back({child, design, designWidth});
    }

protected:
    // The right gap comes from the design width, and the child takes up the rest. For Button1 it
    // is 253 - (2 + 232) = 19, so a strip 300 wide makes the button 300 - 2 - 19 = 279 wide. A
    // strip narrower than the two gaps gives width 0, not a negative one.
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

}  // namespace

void InstallFontSubstitutions() {
    QFont::insertSubstitution(kPaneFace, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(kWindowFace, QStringLiteral("IPAPGothic"));
}

void SetControlColour(QWidget* control, bool windowColour) {
    QPalette palette = control->palette();
    const QPalette& standard = QApplication::palette();
    const QColor colour = windowColour ? standard.color(QPalette::Active, QPalette::Base)
                                       : standard.color(QPalette::Active, QPalette::Button);
    // Setting all three groups keeps the colour independent of focus and of the enabled state;
    // otherwise a disabled control would fall back to its own disabled shade.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, colour);
        palette.setColor(group, QPalette::Window, colour);
    }
    control->setPalette(palette);
}

// Panel2 and Panel3 are children of Panel23, so their coordinates start at its corner, not the
// client's. With a client 511 wide and wordWidth 253, width is 509, Panel2 spans 0 to 253 and
// Panel3 gets the remaining 256. A wordWidth beyond width gives Panel2 everything and Panel3 zero.
void PlacePanels(const FormWidgets& w, QWidget* client, int inputHeight, int wordWidth) {
    const int width = std::max(0, client->width() - 2);
    const int below = std::max(0, client->height() - 1 - inputHeight);
    w.Panel1->setGeometry(1, 1, width, inputHeight);
    w.Panel23->setGeometry(1, 1 + inputHeight, width, below);
    w.Panel2->setGeometry(0, 0, std::min(wordWidth, width), below);
    w.Panel3->setGeometry(std::min(wordWidth, width), 0, std::max(0, width - wordWidth), below);
}

void SwitchControl(QWidget* control, bool on) {
    SetControlColour(control, on);
    control->setEnabled(on);
}

FormWidgets BuildFormWidgets(QMainWindow* window) {
    FormWidgets w;
    window->setFont(PixelFont(kWindowFace, 12));

    // Placed by hand (PlacePanels): the sizes follow the window's, and fixed sizes in a layout
    // would stop the user from making the window smaller.
    auto* central = new QWidget(window);
    central->setObjectName(QStringLiteral("Panel123"));

    w.Panel1 = Panel("Panel1", central);
    auto* panel1Layout = new QVBoxLayout(w.Panel1);
    panel1Layout->setContentsMargins(2, 2, 2, 2);
    w.Memo1 = Pane("Memo1", QStringLiteral("入力ウィンドウ"), w.Panel1, true);
    panel1Layout->addWidget(w.Memo1);

    auto* panel23 = Panel("Panel23", central);
    w.Panel23 = panel23;

    // The word column: Extract strip above the word pane.
    w.Panel2 = Panel("Panel2", panel23);
    auto* wordColumn = new QVBoxLayout(w.Panel2);
    wordColumn->setContentsMargins(2, 2, 2, 2);
    wordColumn->setSpacing(0);
    auto* strip13 = new ButtonStrip("Panel13", w.Panel2, kStripHeight);
    w.Panel13 = strip13;
    w.Button1 = Button("Button1", QStringLiteral("抽出(&S)"), QStringLiteral("抽出"), strip13);
    w.Button11 = Button("Button11", QStringLiteral("打ち切り(&P)"), QStringLiteral("抽出の打ち切り"), strip13);
    w.Button11->hide();
    // Both buttons share one rectangle, so showing Button11 puts it exactly where Button1 is. The
    // strip resizes hidden children too, which keeps the pair aligned.
    strip13->Anchor(w.Button1, QRect(2, 1, 232, 30), 253);
    strip13->Anchor(w.Button11, QRect(2, 1, 232, 30), 253);
    wordColumn->addWidget(strip13);
    w.Memo2 = Pane("Memo2", QStringLiteral("抽出ウィンドウ"), w.Panel2, false);
    wordColumn->addWidget(w.Memo2, 1);

    // The result column: Generate strip, with the walk-count box over the button's left part.
    auto* panel3 = Panel("Panel3", panel23);
    w.Panel3 = panel3;
    auto* resultColumn = new QVBoxLayout(panel3);
    resultColumn->setContentsMargins(2, 2, 2, 2);
    resultColumn->setSpacing(0);
    auto* strip4 = new ButtonStrip("Panel4", panel3, 36);
    w.Panel4 = strip4;
    // The two full-width spaces push the caption to the right, clear of the box that covers the
    // button's left part.
    w.Button3 = Button("Button3", QStringLiteral("\u3000\u3000生成(&G)"), QStringLiteral("生成"), strip4);
    w.ComboBox3 = new QComboBox(strip4);
    w.ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    w.ComboBox3->setAccessibleName(QStringLiteral("生成回数"));
    w.ComboBox3->addItems({QStringLiteral("     10回"), QStringLiteral("   100回"), QStringLiteral(" 1,000回"),
                           QStringLiteral("10,000回")});
    w.ComboBox3->setFont(PixelFont(kWindowFace, 15));
    // Not anchored, so the box keeps this place and size while the button beneath it widens with
    // the strip.
    w.ComboBox3->setGeometry(5, 4, 89, 23);
    w.ComboBox3->setCursor(Qt::PointingHandCursor);
    SwitchControl(w.ComboBox3, false);
    w.Button31 = Button("Button31", QStringLiteral("打ち切り(&P)"), QStringLiteral("生成の打ち切り"), strip4);
    w.Button31->hide();
    strip4->Anchor(w.Button3, QRect(2, 1, 233, 30), 248);
    strip4->Anchor(w.Button31, QRect(2, 1, 233, 30), 248);
    // Stacking order matters because the three overlap: the box must lie above Button3 to be seen
    // and clicked, and Button31, when shown, must cover both.
    w.Button3->lower();
    w.ComboBox3->raise();
    w.Button31->raise();
    resultColumn->addWidget(strip4);
    w.Memo3 = Pane("Memo3", QStringLiteral("生成ウィンドウ"), panel3, false);
    resultColumn->addWidget(w.Memo3, 1);

    window->setCentralWidget(central);

    w.StatusBar1 = new QStatusBar(window);
    w.StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    w.StatusBar1->setAccessibleName(QStringLiteral("ステータスバー"));
    w.StatusBar1->setSizeGripEnabled(false);
    w.StatusBar1->setFixedHeight(kStatusBarHeight);
    const QString panelNames[] = {QStringLiteral("入力行数"), QStringLiteral("抽出語数"), QStringLiteral("生成数"),
                                  QStringLiteral("状態")};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(w.StatusBar1);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setAccessibleName(panelNames[i]);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // The first three labels stay at 80 pixels each; the last has the only stretch factor and
        // takes the remaining width.
        if (i < 3) label->setFixedWidth(kStatusPanelWidth);
        w.StatusBar1->addWidget(label, i < 3 ? 0 : 1);
        w.Panels[static_cast<std::size_t>(i)] = label;
    }
    window->setStatusBar(w.StatusBar1);

    // Tab order: the result column comes before the word column.
    QWidget::setTabOrder(w.Memo1, w.Memo3);
    // Each call puts its second widget directly after its first, so the chain has to be built from
    // the head onwards.
    QWidget::setTabOrder(w.Memo3, w.Button3);
    QWidget::setTabOrder(w.Button3, w.ComboBox3);
    QWidget::setTabOrder(w.ComboBox3, w.Button31);
    QWidget::setTabOrder(w.Button31, w.Memo2);
    QWidget::setTabOrder(w.Memo2, w.Button1);
    QWidget::setTabOrder(w.Button1, w.Button11);

    // At the start only the input pane accepts text; the buttons were created disabled.
    SwitchControl(w.Memo1, true);
    SwitchControl(w.Memo2, false);
    SwitchControl(w.Memo3, false);
    return w;
}

}  // namespace nanakamado::ui
