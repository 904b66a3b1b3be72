/*
 * Runs the main window with its three text panes: input in Memo1, words in Memo2 and results in
 * Memo3. The constructor builds widgets and menus first, then WireCommands finds the actions by
 * name and ties them to methods here or to free functions that take the form. Both share state_,
 * and an edit of the input or word pane resets what state_ holds about the old text. The Enable
 * methods switch a pane together with its buttons or menu commands. Closing waits for running
 * work: closeEvent notes the request, and the scope from BeginOperation closes the window
 * afterwards.
 */
#include "ui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "ui/extract_command.h"
#include "ui/generate_command.h"
#include "ui/input_method.h"
#include "ui/load_commands.h"
#include "ui/output_commands.h"
#include "ui/pane_text.h"

namespace nanakamado::ui {
namespace {

constexpr int kMinimumOuterHeight = 172;
// Indexed by the position chosen in ComboBox3, so the order must match the box's entries: position
// 2 gives 1000.
constexpr int kGenerationCounts[] = {10, 100, 1000, 10000};

// Each context menu's cut, copy, paste and select-all items.
constexpr const char* kEditItems[][4] = {
    {"CutP1", "CopyP1", "PasteP1", "SelectAllP1"},
    {"CutP2", "CopyP2", "PasteP2", "SelectAllP2"},
    {"Cut1", "Copy1", "Paste1", "A1"},
};

}  // namespace

// The order matters: WireCommands needs the widgets and named actions to exist, and Memo1Change at
// the end writes through state_.Model, which must therefore be set from the start.
TForm1::TForm1(std::uint64_t seed, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setAccessibleName(ApplicationTitle());
    setWindowTitle(ApplicationTitle());
    state_.Random = RandomSource(seed);
    // applicationDirPath has no slash at its end, so one is added before the separators are made
    // native; a file name can then be appended directly.
    state_.Settings = DefaultAppSettings(
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdU16String());
    dialogs_ = std::make_unique<QtDialogs>();
    printCommand_ = DefaultPrintCommand();
    w_ = BuildFormWidgets(this);
    novelty_ = new NameNovelty(w_.Memo2, w_.Memo3, this);
    menus_ = BuildMenus(this);
    // The design height covers only the area below the menu bar, so the bar's expected height is
    // added.
    resize(kDesignClientWidth, kDesignClientHeight + menuBar()->sizeHint().height());
    setMinimumHeight(kMinimumOuterHeight);
    WireCommands();
    centralWidget()->installEventFilter(this);
    // Files dropped anywhere on the window, the panes included, are read as input.
    setAcceptDrops(true);
    // In a scrolling text widget the drag and drop events arrive at the viewport, so a filter on
    // the pane itself would miss them.
    for (QPlainTextEdit* pane : {w_.Memo1, w_.Memo2, w_.Memo3}) pane->viewport()->installEventFilter(this);

    // Creation sequence: panes empty, sort commands, walk count 10, one run of the input pane's handling.
    UpdateSortCommands();
    w_.ComboBox3->setCurrentIndex(0);
    ComboBox3Change();
    Memo1Change();
    // The result pane's context items start on; they cannot be reached before a switch runs.
    EnableActions({"Save2", "SaveP2", "Generate2", "GenerateP2", "Clip3", "Save3", "Print3"}, false);
}

// Runs once, from the constructor; a second run would connect every command twice, and one click
// would then act twice.
void TForm1::WireCommands() {
    const std::pair<const char*, void (TForm1::*)()> bindings[] = {
        {"New1", &TForm1::New1Click},           {"NewP1", &TForm1::New1Click},
        {"Select1", &TForm1::Button1Click},     {"SelectP1", &TForm1::Button1Click},
        {"Generate2", &TForm1::Button3Click},   {"GenerateP2", &TForm1::Button3Click},
        {"Exit1", &TForm1::Exit1Click},         {"InputSort3", &TForm1::InputSort3Click},
        {"OutputSort3", &TForm1::OutputSort3Click}, {"Clear2", &TForm1::Clear2Click},
        {"Clear3", &TForm1::Clear3Click},
    };
    for (const auto& [name, handler] : bindings) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    }
    const std::pair<const char*, void (*)(TForm1&)> commands[] = {
        {"Read1", &Read1Click},     {"ReadP1", &Read1Click},  {"OpenTxt1", &OpenTxt1Click}, {"OpenP1", &OpenTxt1Click},
        {"Save2", &Save2Click},     {"SaveP2", &Save2Click},  {"Save3", &Save3Click},       {"SaveP3", &Save3Click},
        {"Clip3", &ClipP3Click},    {"ClipP3", &ClipP3Click}, {"Print3", &Print3Click},     {"PrintP3", &Print3Click},
    };
    for (const auto& [name, command] : commands) {
        // The function pointer is copied into the lambda, because the table it comes from is gone
        // when this method returns.
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, [this, command = command] { command(*this); });
    }
    connect(w_.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(w_.Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(w_.Button11, &QPushButton::clicked, this, &TForm1::Button31Click);
    connect(w_.Button31, &QPushButton::clicked, this, &TForm1::Button31Click);
    // The activated signal follows a choice by the user, not setCurrentIndex, which is why the
    // constructor calls ComboBox3Change itself after setting the index.
    connect(w_.ComboBox3, &QComboBox::activated, this, &TForm1::ComboBox3Change);
    connect(w_.Memo1, &QPlainTextEdit::textChanged, this, &TForm1::Memo1Change);
    connect(w_.Memo2, &QPlainTextEdit::textChanged, this, &TForm1::Memo2Change);

    // Edit commands: each context menu's four items work on the focused pane.
    constexpr void (QPlainTextEdit::*kEdits[4])() = {&QPlainTextEdit::cut, &QPlainTextEdit::copy,
                                                      &QPlainTextEdit::paste, &QPlainTextEdit::selectAll};
    for (const auto& menu : kEditItems) {
        for (int i = 0; i < 4; ++i) {
            connect(Action(QString::fromLatin1(menu[i])), &QAction::triggered, this, [this, edit = kEdits[i]] {
                // The pane is looked up when the item is triggered, not when it is connected. With
                // no pane focused the item does nothing.
                if (QPlainTextEdit* pane = FocusedPane()) (pane->*edit)();
            });
        }
    }
    // Remembers the last focused pane of this window. Opening a menu, or leaving the application
    // (now is null), keeps it, so that a menu command still finds its pane; focus on any other
    // widget forgets it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (auto* pane = qobject_cast<QPlainTextEdit*>(now); pane != nullptr && pane->window() == this) {
            focusedPane_ = pane;
            if (pane != w_.Memo3) RequestHiraganaInput(pane);
        } else if (now != nullptr && qobject_cast<QMenu*>(now) == nullptr) {
            focusedPane_ = nullptr;
        }
    });
    const std::pair<QPlainTextEdit*, QMenu*> popups[] = {
        {w_.Memo1, menus_.PopupMenu1}, {w_.Memo2, menus_.PopupMenu2}, {w_.Memo3, menus_.PopupMenu3}};
    for (const auto& [pane, menu] : popups) {
        connect(pane, &QWidget::customContextMenuRequested, this,
                [this, pane = pane, menu = menu](const QPoint& at) { ShowContextMenu(pane, menu, at); });
        // The items' states are worked out each time a menu opens, since the selection and the
        // clipboard can change in between.
        connect(menu, &QMenu::aboutToShow, this, &TForm1::UpdateEditActions);
    }
}

// The pane is set before the menu pops up, because popup raises aboutToShow and UpdateEditActions
// then reads it. It is stored directly as well, since setFocus reports no change when the pane
// already has the focus. The position is relative to the viewport, hence the mapping from there.
void TForm1::ShowContextMenu(QPlainTextEdit* pane, QMenu* menu, const QPoint& position) {
    pane->setFocus(Qt::MouseFocusReason);
    focusedPane_ = pane;
    menu->popup(pane->viewport()->mapToGlobal(position));
}

QPlainTextEdit* TForm1::FocusedPane() const { return focusedPane_.data(); }

// Sets the items of all three menus alike from the one focused pane: cut and copy need a
// selection, paste needs text on the clipboard, select-all a pane that is not empty. Without a
// focused pane all are off.
void TForm1::UpdateEditActions() {
    QPlainTextEdit* pane = FocusedPane();
    const bool selection = pane != nullptr && pane->textCursor().hasSelection();
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    const bool paste = pane != nullptr && clip != nullptr && clip->hasText();
    const bool any = pane != nullptr && !pane->document()->isEmpty();
    for (const auto& menu : kEditItems) {
        Action(QString::fromLatin1(menu[0]))->setEnabled(selection);
        Action(QString::fromLatin1(menu[1]))->setEnabled(selection);
        Action(QString::fromLatin1(menu[2]))->setEnabled(paste);
        Action(QString::fromLatin1(menu[3]))->setEnabled(any);
    }
}

void TForm1::SetPanel(int i, const QString& text) { w_.Panels[static_cast<std::size_t>(i)]->setText(text); }
QString TForm1::Panel(int i) const { return w_.Panels[static_cast<std::size_t>(i)]->text(); }

void TForm1::EnableActions(std::initializer_list<const char*> names, bool on) {
    for (const char* name : names) Action(QString::fromLatin1(name))->setEnabled(on);
}

void TForm1::EnableInputPane(bool on) {
    SwitchControl(w_.Memo1, on);
    w_.Button1->setEnabled(on);
}

void TForm1::EnableWordPane(bool on) {
    SwitchControl(w_.Memo2, on);
    EnableActions({"Save2", "SaveP2", "Generate2", "GenerateP2"}, on);
    // Comes after the switch, because Qt gives no focus to a disabled widget; switching off leaves
    // the focus alone.
    if (on) w_.Memo2->setFocus();
}

void TForm1::EnableGenerateControls(bool on) {
    SwitchControl(w_.ComboBox3, on);
    w_.Button3->setEnabled(on);
}

// Switching on first and then disabling the two widgets directly keeps whatever else SwitchControl
// sets for an enabled box; EnableGenerateControls(false) would change that too.
void TForm1::DisableGenerateControlsInWindowColour() {
    EnableGenerateControls(true);
    w_.ComboBox3->setEnabled(false);
    w_.Button3->setEnabled(false);
}

void TForm1::EnableResultPane(bool on) {
    SwitchControl(w_.Memo3, on);
    EnableActions({"Clip3", "ClipP3", "Save3", "SaveP3", "Print3", "PrintP3"}, on);
}

// Each sort command is offered only while the matching automatic setting is off.
void TForm1::UpdateSortCommands() {
    Action(QStringLiteral("InputSort3"))->setEnabled(!state_.Settings.InputSort);
    Action(QStringLiteral("OutputSort3"))->setEnabled(!state_.Settings.OutputSort);
}

void TForm1::Button1Click() { RunExtract(*this); }
void TForm1::Button3Click() { RunGenerate(*this); }
// Serves both abort buttons. It only raises a flag and returns, so the running work has to look at
// the flag to stop.
void TForm1::Button31Click() { state_.AbortRequested = true; }

// Back to an empty window. The panels are blanked after the panes, because a change of the panes'
// text makes Memo1Change and Memo2Change write to panels 0 and 1.
void TForm1::New1Click() {
    operations_.Supersede();
    ClearPane(w_.Memo1);
    ClearPane(w_.Memo2);
    novelty_->ClearResults();
    state_.Model->EstimatedMinLength = 0;
    state_.Model->EstimatedMaxLength = 0;
    state_.SourceFileName.clear();
    for (int i = 0; i < 4; ++i) SetPanel(i, QString());
    EnableInputPane(true);
    EnableWordPane(false);
    EnableGenerateControls(false);
    EnableResultPane(false);
    HideAbortButtons();
}

void TForm1::HideAbortButtons() {
    for (QPushButton* button : {w_.Button11, w_.Button31}) {
        button->setEnabled(false);
        button->hide();
    }
}

// Writes the zero itself, since UpdateInputLineCount leaves the panel as it is when the count is
// 0.
void TForm1::ShowInputLineCount() {
    if (PaneLineCount(w_.Memo1) == 0) {
        SetPanel(0, QStringLiteral("0行"));
    } else {
        UpdateInputLineCount();
    }
}

void TForm1::ShowFileError(const QString& path, const FileError& error, const QString& what) {
    dialogs_->Message(this, QMessageBox::Critical, ApplicationTitle(), FileErrorMessage(path, error, what),
                      QMessageBox::Ok);
}

void TForm1::Memo1Change() {
    // Displayed lines exist exactly when the text does; their number may take longer to count.
    const bool lines = PaneLineCount(w_.Memo1) != 0;
    w_.Button1->setEnabled(lines);
    EnableActions({"Select1", "SelectP1"}, lines);
    PlaceControls();
    UpdateInputLineCount();
    state_.Model->EstimatedMinLength = 0;
    state_.Model->EstimatedMaxLength = 0;
}

// Any edit of the words, by hand or by a command, marks the model as no longer matching them.
void TForm1::Memo2Change() {
    SetPanel(1, QStringLiteral("%1個").arg(PaneLineCount(w_.Memo2)));
    state_.ModelCurrent = false;
}

void TForm1::ComboBox3Change() {
    const int index = w_.ComboBox3->currentIndex();
    if (index < 0 || index >= static_cast<int>(std::size(kGenerationCounts))) {
        w_.ComboBox3->setCurrentIndex(0);
        return;
    }
    state_.GenerationCount = kGenerationCounts[index];
}

void TForm1::InputSort3Click() { SortPaneLines(w_.Memo2); }

void TForm1::OutputSort3Click() {
    // Flushed first, so that results still waiting to reach the pane are sorted with the rest.
    FlushResults();
    SortPaneLines(w_.Memo3);
}

// Drops the words and all that follows from them but keeps the input: the loop starts at 1, so
// panel 0 still shows the input's line count.
void TForm1::Clear2Click() {
    operations_.Supersede();
    ClearPane(w_.Memo2);
    novelty_->ClearResults();
    state_.ModelCurrent = false;
    EnableInputPane(true);
    EnableWordPane(false);
    DisableGenerateControlsInWindowColour();
    EnableResultPane(false);
    for (int i = 1; i < 4; ++i) SetPanel(i, QString());
    HideAbortButtons();
}

// Clears the results and their two panels; the words and ModelCurrent stay, so the model needs no
// rebuilding on this account.
void TForm1::Clear3Click() {
    novelty_->ClearResults();
    SetPanel(2, QString());
    SetPanel(3, QString());
}

int TForm1::ClientHeight() const {
    // Below the menu bar; before the first showing the bar has no height of its own yet.
    return height() - (menuBar()->isVisible() ? menuBar()->height() : menuBar()->sizeHint().height());
}

// A new width can wrap the text differently, so the displayed lines are counted again after the
// panes are placed.
void TForm1::FormResize() {
    PlaceControls();
    UpdateInputLineCount();
}

// Counts for at most about 10 ms at a time. An empty result means the count is unfinished; the
// rest is left to a zero timer, which lets waiting input and painting run in between.
void TForm1::UpdateInputLineCount() {
    constexpr int kBudgetMilliseconds = 10;
    const std::optional<int> lines = inputBreaks_.Count(w_.Memo1, kBudgetMilliseconds);
    if (lines) {
        if (*lines > 0) SetPanel(0, QStringLiteral("%1行").arg(*lines));
        return;
    }
    // Edits and resizes also come here, so the flag keeps a single timer pending instead of one
    // for each call. The timer clears it before counting, or an unfinished count could not
    // schedule the next round.
    if (inputCountScheduled_) return;
    inputCountScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        inputCountScheduled_ = false;
        UpdateInputLineCount();
    });
}

void TForm1::PlaceControls() {
    // The input pane and the word pane below it get about the same height; the word column half the width.
    // Status panel 3 stretches over the rest of the bar by itself.
    PlacePanels(w_, centralWidget(), std::max(0, (ClientHeight() - kStripHeight - kStatusBarHeight) / 2), width() / 2);
}

namespace {

// Keeps the paths of local files and skips other links, so a drag of web addresses alone gives an
// empty list and is not taken as input; null data gives an empty list too.
QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr) return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) files.append(url.toLocalFile());
    }
    return files;
}

}  // namespace

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The client area has its new size here, whatever resized it (the window, the status bar).
    if (watched == centralWidget() && event->type() == QEvent::Resize) FormResize();
    // A file dropped on a pane is input for the window, not text for the pane.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop) {
        // Drag-enter and drag-move events derive from QDropEvent, so one cast serves all three
        // types.
        auto* drop = static_cast<QDropEvent*>(event);
        if (!LocalFiles(drop->mimeData()).isEmpty()) {
            drop->acceptProposedAction();
            if (event->type() == QEvent::Drop) FormDropFiles(*this, LocalFiles(drop->mimeData()));
            // Ends the handling here, or the pane would also insert the drop as text. Drags
            // without local files fall through to the pane.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    FormDropFiles(*this, files);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The event comes again whenever a hidden window is shown; the command line's files are read
    // only the first time.
    if (shown_) return;
    shown_ = true;
    // Read after the window is on the screen, so a large file does not hold back its first showing.
    QTimer::singleShot(0, this, [this] { FormShow(*this, commandLineFiles_); });
}

void TForm1::Exit1Click() { close(); }

// Each long command holds the returned scope while it runs. A close asked for meanwhile is queued
// through a zero timer, so the window closes from the event loop and not from inside the command's
// own calls. If another operation is running by then, closeEvent refuses again and that one's end
// retries.
OperationScope TForm1::BeginOperation() {
    return OperationScope(operations_, [this] {
        if (closePending_) QTimer::singleShot(0, this, &QWidget::close);
    });
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (operations_.Running() > 0) {
        // The running operation finishes (or is aborted) first; the window then closes.
        closePending_ = true;
        event->ignore();
        return;
    }
    closing_ = true;
    event->accept();
}

void TForm1::ActivateFromAnotherStart() {
    // A minimised window would stay minimised under show alone, so it is restored first.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    // The native handle is null until the window has been created on the platform.
    if (QWindow* handle = windowHandle()) handle->requestActivate();
}

void TForm1::FlushResults() {
    // The lines are counted again only when Flush reports a change, which spares the count on idle
    // calls.
    if (novelty_->Flush()) SetPanel(2, QStringLiteral("%1個").arg(PaneLineCount(w_.Memo3)));
}

}  // namespace nanakamado::ui
