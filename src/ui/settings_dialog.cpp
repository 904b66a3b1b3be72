/*
 * Builds a fixed-size, two-page modal dialog from hand-placed widgets and moves values between
 * them and the settings record. The constructor creates every widget; after that a caller is
 * expected to use Fill, then Run, and StoreInto and ChosenFonts once Run returns true. The two
 * length groups share arrays indexed 0 for the minimum and 1 for the maximum, and the ids of their
 * radio buttons are the very numbers the record keeps. ApplyNumberBoxRule keeps each number box in
 * step with its group, and SetSample keeps each font sample in step with its stored choice.
 */
#include "ui/settings_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>
#include <vector>

#include "ui/dialogs.h"
#include "ui/window_widgets.h"

namespace nanakamado::ui {
namespace {

constexpr int kClientWidth = 295;
constexpr int kClientHeight = 323;
constexpr int kButtonBarHeight = 41;
constexpr int kMargin = 3;
constexpr int kTabWidth = 80;

const QString kDialogFace = QStringLiteral("ＭＳ Ｐゴシック");
// The second item of each group: the number box lies over its six full-width spaces.
const QString kFixedItem = QString(6, QChar(0x3000)) + QStringLiteral("字");

QString EstimateCaption(int estimate) {
    return QStringLiteral("抽出語から推定(%1)").arg(estimate);
}

// Hands the widget back, so that it can be created, named and assigned in one expression. An empty
// accessible name sets none, which leaves a check box to be announced by its own text.
template <typename T>
T* Named(T* widget, const char* name, const QString& accessibleName) {
    widget->setObjectName(QString::fromLatin1(name));
    if (!accessibleName.isEmpty()) widget->setAccessibleName(accessibleName);
    return widget;
}

// Tabs of a fixed width.
class FixedTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // Only the width is replaced; the height still comes from QTabBar, so it follows the font and
    // style.
    QSize tabSizeHint(int index) const override { return {kTabWidth, QTabBar::tabSizeHint(index).height()}; }
};

class FixedTabWidget : public QTabWidget {
public:
    // QTabWidget accepts a replacement tab bar only before its first page is added, so the
    // exchange is made here in the constructor.
    explicit FixedTabWidget(QWidget* parent) : QTabWidget(parent) {
        auto* bar = new FixedTabBar(this);
        bar->setObjectName(QStringLiteral("PageTabs"));
        bar->setAccessibleName(QStringLiteral("ページの切り替え"));
        bar->setAttribute(Qt::WA_Hover);
        setTabBar(bar);
    }
};

// A tool window without caption buttons or system menu. The flags' Motif hints ask for a title
// bar alone, but window managers such as openbox keep every button of a utility window (what
// Qt::Tool is under X11) whatever they say; a torn-off toolbar they give neither minimise nor
// maximise, and that is what a Windows tool window is. Qt's xcb platform takes that type from a
// property of the native window whenever it applies the flags, so the window is made first; other
// platforms ignore the property.
void MakeToolWindow(QWidget& dialog) {
    constexpr int kXcbToolbarType = 0x8;
    // Asking for the id creates the native window; before that windowHandle() is null and the
    // property could not be set.
    dialog.winId();
    dialog.windowHandle()->setProperty("_q_xcb_wm_window_type", kXcbToolbarType);
    dialog.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("設定"));
    setAccessibleName(QStringLiteral("設定"));
    MakeToolWindow(*this);
    QFont font(kDialogFace);
    // The size is in pixels because the geometry below is too; a point size would change with the
    // screen's resolution while the boxes around the text stayed the same.
    font.setPixelSize(12);
    setFont(font);
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    pages_ = Named(new FixedTabWidget(this), "PageControl1", QStringLiteral("設定のページ"));
    // On the pages, not on the dialog: a font chooser opened from here is a child of the dialog,
    // and looks as it does wherever it is opened.
    pages_->setStyleSheet(FramedGroupBoxStyle());
    // The pages take 295 - 6 = 289 by 323 - 41 - 6 = 276 pixels. They end at y = 279, which leaves
    // a margin of 3 above the button bar at 282.
    pages_->setGeometry(kMargin, kMargin, kClientWidth - 2 * kMargin, kClientHeight - kButtonBarHeight - 2 * kMargin);
    auto* settingsPage = Named(new QWidget, "TabSheet1", QStringLiteral("設定"));
    auto* fontPage = Named(new QWidget, "TabSheet2", QStringLiteral("フォント"));
    pages_->addTab(settingsPage, QStringLiteral("設定"));
    pages_->addTab(fontPage, QStringLiteral("フォント"));
    // Both pages have to be built before SetTabOrder and ApplyNumberBoxRule run, since those use
    // the widgets stored here without checking for null.
    BuildSettingsPage(settingsPage);
    BuildFontPage(fontPage);
    pages_->setCurrentIndex(0);
    // Qt creates the tab bar's two scroll buttons itself, so they can only be found by the object
    // names Qt gives them.
    for (QWidget* scroll : pages_->findChildren<QWidget*>()) {
        if (scroll->objectName() == QLatin1String("ScrollLeftButton"))
            scroll->setAccessibleName(QStringLiteral("前のタブ"));
        if (scroll->objectName() == QLatin1String("ScrollRightButton"))
            scroll->setAccessibleName(QStringLiteral("次のタブ"));
    }

    auto* bar = Named(new QWidget(this), "Panel0", QStringLiteral("ボタン"));
    bar->setGeometry(0, kClientHeight - kButtonBarHeight, kClientWidth, kButtonBarHeight);
    auto* ok = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), bar),
                     "BitBtn1", QStringLiteral("OK"));
    ok->setGeometry(28, 3, 97, 33);
    // Enter presses OK. Cancel and the font buttons have autoDefault off, because QDialog would
    // otherwise make whichever of them holds the focus the default.
    ok->setDefault(true);
    auto* cancel =
        Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancel"), bar),
              "BitBtn2", QStringLiteral("キャンセル"));
    cancel->setGeometry(164, 3, 97, 33);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects as well
    SetTabOrder(ok, cancel);

    // The dialog's creation: the number box rule once for both groups.
    ApplyNumberBoxRule(0);
    ApplyNumberBoxRule(1);
}

void SettingsDialog::SetTabOrder(QWidget* ok, QWidget* cancel) {
    // The first page from top left, the font page, the buttons, then the tabs.
    std::vector<QWidget*> order;
    // For each group the three items come first, then its number box and spin buttons, although
    // these last two are children of the page and not of the group box.
    for (std::size_t g = 0; g < 2; ++g) {
        for (QAbstractButton* item : groups_[g]->buttons()) order.push_back(item);
        order.push_back(edits_[g]);
        order.push_back(upDown_[g]);
    }
    order.insert(order.end(), {inputSort_, outputSort_, closeQuery_, saveStatus_});
    order.insert(order.end(), fontButtons_.begin(), fontButtons_.end());
    order.insert(order.end(), {ok, cancel, pages_->tabBar()});
    // Qt takes the order in pairs, so each widget is linked to the one before it, from the first
    // pair to the last.
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void SettingsDialog::BuildSettingsPage(QWidget* page) {
    struct GroupSpec {
        const char* group;
        const char* edit;
        const char* upDown;
        QString caption;
        int x, editX, minimum, maximum;
    };
    // The number box and spin buttons are placed in page coordinates, the radio buttons within
    // their group box. Item 1 lies at 18 + 35 = 53 in a box at y = 10, so at 63 on the page, and
    // the number box at y = 62 covers its blank part.
    const GroupSpec specs[2] = {
        {"RadioGroup1", "Edit1", "UpDown1", QStringLiteral("最短文字数"), 3, 28, 2, 8},
        {"RadioGroup2", "Edit2", "UpDown2", QStringLiteral("最長文字数"), 145, 171, 3, 32},
    };
    for (int g = 0; g < 2; ++g) {
        const GroupSpec& spec = specs[g];
        auto* box = Named(new QGroupBox(spec.caption, page), spec.group, spec.caption);
        box->setGeometry(spec.x, 10, 133, 119);
        groups_[static_cast<std::size_t>(g)] = new QButtonGroup(box);
        const QString itemNames[3] = {QString(), spec.caption + QStringLiteral("を指定"), QString()};
        const QString captions[3] = {EstimateCaption(0), kFixedItem, QStringLiteral("指定しない")};
        // The loop index becomes the button's id: checkedId() returns it, Fill looks it up, and
        // StoreInto writes it to the settings. Reordering the items would change the meaning of
        // stored values.
        for (int i = 0; i < 3; ++i) {
            auto* item = new QRadioButton(captions[i], box);
            item->setObjectName(QStringLiteral("%1Item%2").arg(QString::fromLatin1(spec.group)).arg(i));
            if (!itemNames[i].isEmpty()) item->setAccessibleName(itemNames[i]);
            item->setGeometry(8, 18 + 35 * i, 120, 20);
            groups_[static_cast<std::size_t>(g)]->addButton(item, i);
        }
        // Kept apart because Fill rewrites this item's caption, which shows 0 until then.
        estimateItems_[static_cast<std::size_t>(g)] =
            static_cast<QRadioButton*>(groups_[static_cast<std::size_t>(g)]->button(0));
        // Selected before the signal is connected: the handler would call ApplyNumberBoxRule while
        // this group's number box and spin buttons are still null. The constructor applies the
        // rule once both exist.
        groups_[static_cast<std::size_t>(g)]->button(0)->setChecked(true);
        // A change of selection reports two toggles, one for the item left and one for the item
        // chosen; acting on the second alone runs the rule once.
        connect(groups_[static_cast<std::size_t>(g)], &QButtonGroup::idToggled, this, [this, g](int, bool checked) {
            if (checked) ApplyNumberBoxRule(g);
        });

        auto* edit = Named(new QLineEdit(page), spec.edit, spec.caption + QStringLiteral("の値"));
        edit->setGeometry(spec.editX, 62, 30, 20);
        edit->setAlignment(Qt::AlignLeft);
        edit->raise();
        auto* upDown = Named(new SpinButtons(edit, spec.minimum, spec.maximum, page), spec.upDown,
                             spec.caption + QStringLiteral("の増減"));
        upDown->setGeometry(spec.editX + 30, 62, 16, 20);
        upDown->raise();
        edits_[static_cast<std::size_t>(g)] = edit;
        upDown_[static_cast<std::size_t>(g)] = upDown;
    }

    auto* sortBox = Named(new QGroupBox(QStringLiteral("単語を整列"), page), "GroupBox2", QStringLiteral("単語を整列"));
    sortBox->setGeometry(3, 133, 275, 57);
    inputSort_ = Named(new QCheckBox(QStringLiteral("抽出語ウィンドウ"), sortBox), "InputSort2", QString());
    inputSort_->move(22, 24);
    outputSort_ = Named(new QCheckBox(QStringLiteral("生成語ウィンドウ"), sortBox), "OutputSort2", QString());
    outputSort_->move(150, 24);

    auto* closeBox = Named(new QGroupBox(QStringLiteral("終了設定"), page), "GroupBox1", QStringLiteral("終了設定"));
    closeBox->setGeometry(3, 196, 275, 50);
    closeQuery_ = Named(new QCheckBox(QStringLiteral("終了を確認"), closeBox), "CloseQuery2", QString());
    closeQuery_->move(22, 16);
    saveStatus_ = Named(new QCheckBox(QStringLiteral("終了状態を保存"), closeBox), "SaveStatus2", QString());
    saveStatus_->move(150, 16);
    for (QCheckBox* box : {inputSort_, outputSort_, closeQuery_, saveStatus_}) box->resize(box->sizeHint().width(), 17);
}

void SettingsDialog::BuildFontPage(QWidget* page) {
    struct GroupSpec {
        const char* group;
        const char* sample;
        const char* button;
        QString caption;
        QRect place, samplePlace, buttonPlace;
    };
    const GroupSpec specs[3] = {
        {"GroupBox11",
         "Panel1",
         "Button11",
         QStringLiteral("入力ウィンドウ"),
         {3, 11, 275, 110},
         {18, 26, 97, 39},
         {18, 73, 97, 26}},
        {"GroupBox12",
         "Panel2",
         "Button21",
         QStringLiteral("抽出ウィンドウ"),
         {3, 130, 134, 111},
         {16, 26, 99, 42},
         {18, 76, 97, 25}},
        {"GroupBox13",
         "Panel3",
         "Button31",
         QStringLiteral("生成ウィンドウ"),
         {143, 130, 135, 111},
         {14, 26, 107, 42},
         {14, 76, 107, 25}},
    };
    for (int n = 0; n < 3; ++n) {
        const GroupSpec& spec = specs[n];
        auto* box = Named(new QGroupBox(spec.caption, page), spec.group, spec.caption);
        box->setGeometry(spec.place);
        auto* sample =
            Named(new QLabel(QStringLiteral("サンプル"), box), spec.sample, spec.caption + QStringLiteral("の見本"));
        sample->setGeometry(spec.samplePlace);
        sample->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        sampleLabels_[static_cast<std::size_t>(n)] = sample;
        auto* button = Named(new QPushButton(QStringLiteral("フォント設定"), box), spec.button,
                             spec.caption + QStringLiteral("のフォント設定"));
        button->setGeometry(spec.buttonPlace);
        button->setAutoDefault(false);
        fontButtons_[static_cast<std::size_t>(n)] = button;
        // The index is captured by value, so each button keeps its own n after the loop has moved
        // on.
        connect(button, &QPushButton::clicked, this, [this, n] { ChooseSampleFont(n); });
        // At this point the stored choice is still a default one; this gives the label a defined
        // look until Fill brings the pane's font.
        SetSample(n, samples_[static_cast<std::size_t>(n)]);
    }
}

void SettingsDialog::ApplyNumberBoxRule(int g) {
    // The id is -1 while nothing is selected. The focus policies are still updated in that case,
    // but the number box is left alone.
    const int item = groups_[static_cast<std::size_t>(g)]->checkedId();
    // Tab stops at the selected item only (at every item while none is); the arrow keys move
    // within the group.
    for (QAbstractButton* button : groups_[static_cast<std::size_t>(g)]->buttons()) {
        // With item 1 selected, items 0 and 2 take the focus by click only, so Tab goes from item
        // 1 straight on to the number box.
        button->setFocusPolicy(item < 0 || button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
    if (item < 0) return;
    const bool fixed = item == kLengthFixed;
    SwitchControl(edits_[static_cast<std::size_t>(g)], fixed);
    upDown_[static_cast<std::size_t>(g)]->setEnabled(fixed);
}

void SettingsDialog::Fill(const AppSettings& settings, int estimatedMin, int estimatedMax,
                          const std::array<PaneFontChoice, 3>& paneFonts) {
    estimateItems_[0]->setText(EstimateCaption(estimatedMin));
    estimateItems_[1]->setText(EstimateCaption(estimatedMax));
    const int indices[2] = {settings.MinIndex, settings.MaxIndex};
    for (std::size_t g = 0; g < 2; ++g) {
        QButtonGroup* group = groups_[g];
        // An id the group does not have, such as 3, yields null. Otherwise checking the item runs
        // the rule through the toggle signal; if it was checked already, no signal comes and the
        // box is already in the right state.
        if (QAbstractButton* item = group->button(indices[g])) {
            item->setChecked(true);
        } else {
            // A hand-edited index outside 0–2: no item is selected and the box stays as it was.
            group->setExclusive(false);
            // An exclusive group refuses to uncheck its selected button, hence the switch around
            // this loop. Unchecking reports only toggles to false, which the handler ignores, so
            // the rule is called directly afterwards.
            for (QAbstractButton* button : group->buttons()) button->setChecked(false);
            group->setExclusive(true);
            ApplyNumberBoxRule(static_cast<int>(g));
        }
    }
    // The positions are set whichever item is selected, and StoreInto reads them back the same
    // way, so a number outlasts a spell with its box disabled.
    upDown_[0]->SetPosition(settings.MinPosition);
    upDown_[1]->SetPosition(settings.MaxPosition);
    inputSort_->setChecked(settings.InputSort);
    outputSort_->setChecked(settings.OutputSort);
    saveStatus_->setChecked(settings.SaveStatus);
    closeQuery_->setChecked(settings.CloseQuery);
    for (int n = 0; n < 3; ++n) SetSample(n, paneFonts[static_cast<std::size_t>(n)]);
}

bool SettingsDialog::Run(QWidget* window) {
    // Placement is done once, and only with a window to centre on; a run without one leaves it
    // open for a later call.
    if (!placed_ && window != nullptr) {
        placed_ = true;
        // Centred over the window, but not left of or above the desktop's top-left corner.
        const QRect over = window->frameGeometry();
        QRect desktop;
        // The union of all screens, whose left or top may be negative. If the desktop starts at 0,
        // a dialog 300 wide over a window centred at x = 100 would start at -50 and is moved to 0.
        for (const QScreen* screen : QGuiApplication::screens()) desktop |= screen->geometry();
        const QSize outer = frameGeometry().size();
        move(std::max(desktop.left(), over.center().x() - outer.width() / 2),
             std::max(desktop.top(), over.center().y() - outer.height() / 2));
    }
    if (window != nullptr) {
        // No child of the window (its controls keep names of their own), but transient for it, so
        // that the window manager keeps the two together: minimised and restored as one.
        winId();
        windowHandle()->setTransientParent(window->window()->windowHandle());
    }
    // An installed runner takes the place of exec() and must return a QDialog result code;
    // anything but Accepted counts as cancelled.
    const int result = runner_ ? runner_(*this) : exec();
    return result == QDialog::Accepted;
}

void SettingsDialog::StoreInto(AppSettings& settings) const {
    // If the record held an index of 7, Fill selected nothing; unless the user picks an item, the
    // 7 survives here instead of being overwritten by -1.
    if (groups_[0]->checkedId() >= 0) settings.MinIndex = groups_[0]->checkedId();
    if (groups_[1]->checkedId() >= 0) settings.MaxIndex = groups_[1]->checkedId();
    settings.MinPosition = upDown_[0]->Position();
    settings.MaxPosition = upDown_[1]->Position();
    settings.InputSort = inputSort_->isChecked();
    settings.OutputSort = outputSort_->isChecked();
    settings.SaveStatus = saveStatus_->isChecked();
    settings.CloseQuery = closeQuery_->isChecked();
}

// The one place that changes a stored choice, so the label and what ChosenFonts returns cannot
// drift apart.
void SettingsDialog::SetSample(int n, const PaneFontChoice& choice) {
    samples_[static_cast<std::size_t>(n)] = choice;
    QLabel* sample = sampleLabels_[static_cast<std::size_t>(n)];
    sample->setFont(choice.font);
    // White, with a single-line lowered border; the text in the colour under choice.
    sample->setStyleSheet(QStringLiteral("QLabel { background-color: white; color: %1; border: 1px inset #808080; "
                                         "padding-left: 2px; }")
                              .arg(ResolveColour(choice.colour, QApplication::palette()).name()));
}

// Does nothing until SetDialogs has supplied the chooser. An empty result leaves the sample and
// its stored choice as they were.
void SettingsDialog::ChooseSampleFont(int n) {
    if (dialogs_ == nullptr) return;
    if (const auto chosen = dialogs_->ChooseFont(this, samples_[static_cast<std::size_t>(n)])) SetSample(n, *chosen);
}

}  // namespace nanakamado::ui
