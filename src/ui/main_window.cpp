#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include "ui/extract_command.h"
#include "ui/file_drops.h"
#include "ui/generate_command.h"
#include "ui/input_method.h"
#include "ui/load_commands.h"
#include "ui/output_commands.h"
#include "ui/pane_loading.h"
#include "ui/pane_text.h"
#include "ui/status_label.h"

namespace nanakamado::ui {
namespace {

constexpr int kMinimumOuterHeight = 172;
constexpr int kGenerationCounts[] = {10, 100, 1000, 10000};

// The edit items' commands on the focused pane, in EditCommand order.
constexpr void (QPlainTextEdit::*kEdits[])() = {&QPlainTextEdit::cut, &QPlainTextEdit::copy, &QPlainTextEdit::paste,
                                                &QPlainTextEdit::selectAll};
constexpr MenuId kPopups[] = {MenuId::InputPopup, MenuId::WordPopup, MenuId::ResultPopup};

}  // namespace

MainWindow::MainWindow(std::unique_ptr<DesktopServices> desktop, std::uint64_t seed, QString settingsPath,
                       QWidget* parent)
    : QMainWindow(parent), settingsPath_(std::move(settingsPath)), desktop_(std::move(desktop)) {
    setObjectName(QStringLiteral("Form1"));
    setAccessibleName(ApplicationTitle());
    setWindowTitle(ApplicationTitle());
    state_.Random = RandomSource(seed);
    state_.Options = DefaultAppSettings(
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdU16String());
    dialogs_ = std::make_unique<QtDialogs>();
    printCommand_ = DefaultPrintCommand();
    widgets_ = BuildWindowWidgets(this);
    novelty_ = new NameNovelty(widgets_.wordPane, widgets_.resultPane, this);
    actions_ = BuildActions(*this);
    resize(kDesignClientWidth, kDesignClientHeight + menuBar()->sizeHint().height());
    KeepMinimumOuterHeight();
    WireCommands();
    centralWidget()->installEventFilter(this);
    new FileDropTarget(
        *this, this, {widgets_.inputPane->viewport(), widgets_.wordPane->viewport(), widgets_.resultPane->viewport()});
    // The input pane's width and font change its wrapping.
    widgets_.inputPane->viewport()->installEventFilter(this);
    widgets_.inputPane->installEventFilter(this);

    // Creation sequence: panes empty, open folder, drop target, settings file, sort commands, walk
    // count 10, one run of the input pane's handling.
    const LoadedSettings loaded = LoadSettings(settingsPath_, SettingsFileTarget());
    unplacedFrame_ = loaded.storedFrame;
    unreadableSettings_ = loaded.unreadable;
    UpdateSortCommands();
    widgets_.walkCountBox->setCurrentIndex(0);
    OnWalkCountChosen();
    OnInputChanged();
    // The settings dialog, created once right after the window; it is no child of the window,
    // so that its controls never stand among the window's own names.
    settingsDialog_ = std::make_unique<SettingsDialog>();
    settingsDialog_->SetDialogs(dialogs_.get());
}

MainWindow::~MainWindow() = default;

void MainWindow::SetDialogs(std::unique_ptr<Dialogs> dialogs) {
    dialogs_ = std::move(dialogs);
    settingsDialog_->SetDialogs(dialogs_.get());
}

SettingsTarget MainWindow::SettingsFileTarget() {
    return {this,
            &state_.Options,
            {widgets_.inputPane, widgets_.wordPane, widgets_.resultPane},
            &keptPlacement_,
            &unplacedFrame_};
}

bool MainWindow::ConfirmCloseAndSave() {
    if (closeConfirmed_) return true;
    if (state_.Options.CloseQuery &&
        dialogs_->Message(this, QMessageBox::Question, ApplicationTitle(), QStringLiteral("終了してよいですか？"),
                          QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return false;  // nothing written, the window stays
    }
    closeConfirmed_ = true;
    // A file that could not be read at start is left as it is: what it holds is not known.
    if (!unreadableSettings_.isEmpty()) return true;
    try {
        const QString notice = UnstoredValuesNotice(SaveSettings(settingsPath_, SettingsFileTarget()));
        if (!notice.isEmpty())
            dialogs_->Message(this, QMessageBox::Warning, ApplicationTitle(), notice, QMessageBox::Ok);
    } catch (const FileError& error) {
        // Reported with the reason; the window still closes, and the file is as it was.
        ShowFileError(*this, QDir::toNativeSeparators(settingsPath_), error, QStringLiteral("に書き込めません。"));
    }
    return true;
}

void MainWindow::WireCommands() {
    connect(widgets_.extractButton, &QPushButton::clicked, this, [this] { RunExtract(*this); });
    connect(widgets_.generateButton, &QPushButton::clicked, this, [this] { RunGenerate(*this); });
    connect(widgets_.abortExtractButton, &QPushButton::clicked, this, &MainWindow::RequestAbort);
    connect(widgets_.abortGenerateButton, &QPushButton::clicked, this, &MainWindow::RequestAbort);
    connect(widgets_.walkCountBox, &QComboBox::activated, this, &MainWindow::OnWalkCountChosen);
    connect(widgets_.inputPane, &QPlainTextEdit::textChanged, this, &MainWindow::OnInputChanged);
    connect(widgets_.wordPane, &QPlainTextEdit::textChanged, this, &MainWindow::OnWordsChanged);

    // Edit commands: each context menu's four items work on the focused pane.
    for (MenuId menu : kPopups) {
        for (int i = 0; i < static_cast<int>(EditCommand::Count); ++i) {
            connect(actions_.Edit(menu, static_cast<EditCommand>(i)), &QAction::triggered, this,
                    [this, edit = kEdits[i]] {
                        if (QPlainTextEdit* pane = FocusedPane()) (pane->*edit)();
                    });
        }
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (auto* pane = qobject_cast<QPlainTextEdit*>(now); pane != nullptr && pane->window() == this) {
            focusedPane_ = pane;
            if (pane != widgets_.resultPane) RequestHiraganaInput(pane);
        } else if (now != nullptr && qobject_cast<QMenu*>(now) == nullptr) {
            focusedPane_ = nullptr;
        }
    });
    const std::pair<QPlainTextEdit*, QMenu*> popups[] = {{widgets_.inputPane, actions_.Menu(MenuId::InputPopup)},
                                                         {widgets_.wordPane, actions_.Menu(MenuId::WordPopup)},
                                                         {widgets_.resultPane, actions_.Menu(MenuId::ResultPopup)}};
    for (const auto& [pane, menu] : popups) {
        connect(pane, &QWidget::customContextMenuRequested, this,
                [this, pane = pane, menu = menu](const QPoint& at) { ShowContextMenu(pane, menu, at); });
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateEditActions);
    }
}

void MainWindow::ShowContextMenu(QPlainTextEdit* pane, QMenu* menu, const QPoint& position) {
    pane->setFocus(Qt::MouseFocusReason);
    focusedPane_ = pane;
    menu->popup(pane->viewport()->mapToGlobal(position));
}

QPlainTextEdit* MainWindow::FocusedPane() const {
    return focusedPane_.data();
}

void MainWindow::UpdateEditActions() {
    QPlainTextEdit* pane = FocusedPane();
    const bool selection = pane != nullptr && pane->textCursor().hasSelection();
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    const bool paste = pane != nullptr && clip != nullptr && clip->hasText();
    const bool any = pane != nullptr && !pane->document()->isEmpty();
    for (MenuId menu : kPopups) {
        actions_.Edit(menu, EditCommand::Cut)->setEnabled(selection);
        actions_.Edit(menu, EditCommand::Copy)->setEnabled(selection);
        actions_.Edit(menu, EditCommand::Paste)->setEnabled(paste);
        actions_.Edit(menu, EditCommand::SelectAll)->setEnabled(any);
    }
}

void MainWindow::SetStatus(StatusPanel panel, const QString& text) {
    widgets_.statusPanels[static_cast<std::size_t>(panel)]->SetText(text);
}

void MainWindow::SetMessageAbout(const QString& name, const QString& outcome) {
    widgets_.statusPanels[static_cast<std::size_t>(StatusPanel::Message)]->SetText(name + outcome, name.size());
}

void MainWindow::RepaintStatus() {
    widgets_.statusBar->repaint();
}

void MainWindow::ApplyPaneState(PaneState state) {
    switch (state) {
        case PaneState::Busy:
            EnableInputPane(false);
            EnableWordPane(false);
            EnableGenerateControls(false);
            EnableResultPane(false);
            break;
        case PaneState::InputOnly:
        case PaneState::TextLoaded:
            EnableInputPane(true);
            EnableWordPane(false);
            // The box keeps the window colour after a read or a clear, though it is off.
            EnableGenerateControls(state == PaneState::TextLoaded);
            widgets_.walkCountBox->setEnabled(false);
            widgets_.generateButton->setEnabled(false);
            EnableResultPane(false);
            break;
        case PaneState::WordsReady:
        case PaneState::AllOn:
            EnableInputPane(true);
            EnableWordPane(true);
            EnableGenerateControls(true);
            EnableResultPane(state == PaneState::AllOn);
            break;
    }
}

void MainWindow::ShowAbortButton(AbortButton button, bool shown) {
    QPushButton* abort = button == AbortButton::Extract ? widgets_.abortExtractButton : widgets_.abortGenerateButton;
    abort->setEnabled(shown);
    abort->setVisible(shown);
    if (shown) abort->raise();
}

void MainWindow::EnableInputPane(bool on) {
    SwitchControl(widgets_.inputPane, on);
    widgets_.extractButton->setEnabled(on);
}

void MainWindow::EnableWordPane(bool on) {
    SwitchControl(widgets_.wordPane, on);
    actions_.SetGroupEnabled(EnableGroup::WordPane, on);
    if (on) widgets_.wordPane->setFocus();
}

void MainWindow::EnableGenerateControls(bool on) {
    SwitchControl(widgets_.walkCountBox, on);
    widgets_.generateButton->setEnabled(on);
}

void MainWindow::EnableResultPane(bool on) {
    SwitchControl(widgets_.resultPane, on);
    actions_.SetGroupEnabled(EnableGroup::ResultPane, on);
}

void MainWindow::UpdateSortCommands() {
    actions_.SetGroupEnabled(EnableGroup::WordSort, !state_.Options.InputSort);
    actions_.SetGroupEnabled(EnableGroup::ResultSort, !state_.Options.OutputSort);
}

void MainWindow::RequestAbort() {
    state_.AbortRequested = true;
}

void MainWindow::ShowInputLineCount() {
    if (PaneIsEmpty(widgets_.inputPane)) {
        SetStatus(StatusPanel::InputLines, CountText(0, CountUnit::Lines));
    } else {
        UpdateInputLineCount();
    }
}

void MainWindow::OnInputChanged() {
    // Displayed lines exist exactly when the text does; their number may take longer to count.
    const bool lines = !PaneIsEmpty(widgets_.inputPane);
    widgets_.extractButton->setEnabled(lines);
    actions_.SetGroupEnabled(EnableGroup::InputLines, lines);
    PlaceControls();
    UpdateInputLineCount();
    state_.Model->EstimatedMinLength = 0;
    state_.Model->EstimatedMaxLength = 0;
}

void MainWindow::OnWordsChanged() {
    SetStatus(StatusPanel::Words, CountText(PaneLineCount(widgets_.wordPane), CountUnit::Items));
    state_.ModelCurrent = false;
}

void MainWindow::OnWalkCountChosen() {
    const int index = widgets_.walkCountBox->currentIndex();
    if (index < 0 || index >= static_cast<int>(std::size(kGenerationCounts))) {
        widgets_.walkCountBox->setCurrentIndex(0);
        return;
    }
    state_.GenerationCount = kGenerationCounts[index];
}

int MainWindow::ClientHeight() const {
    // Below the menu bar; before the first showing the bar has no height of its own yet.
    return height() - (menuBar()->isVisible() ? menuBar()->height() : menuBar()->sizeHint().height());
}

void MainWindow::KeepMinimumOuterHeight() {
    // The limit holds for the window with its frame, whose height is known once it is shown.
    const int frame = frameGeometry().height() - height();
    setMinimumHeight(std::max(0, kMinimumOuterHeight - frame));
}

void MainWindow::OnResized() {
    KeepMinimumOuterHeight();
    PlaceControls();
    UpdateInputLineCount();
}

void MainWindow::UpdateInputLineCount() {
    constexpr int kBudgetMilliseconds = 10;
    const std::optional<int> lines = inputBreaks_.Count(widgets_.inputPane, kBudgetMilliseconds);
    if (lines) {
        if (*lines > 0) SetStatus(StatusPanel::InputLines, CountText(*lines, CountUnit::Lines));
        return;
    }
    ScheduleInputLineCount();
}

void MainWindow::ScheduleInputLineCount() {
    if (inputCountScheduled_) return;
    inputCountScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        inputCountScheduled_ = false;
        UpdateInputLineCount();
    });
}

void MainWindow::PlaceControls() {
    // The input pane and the word pane below it get about the same height; the word column half the width.
    // Status panel 3 stretches over the rest of the bar by itself.
    PlacePanels(widgets_, centralWidget(), std::max(0, (ClientHeight() - kStripHeight - kStatusBarHeight) / 2),
                width() / 2);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The client area has its new size here, whatever resized it (the window, the status bar).
    if (watched == centralWidget() && event->type() == QEvent::Resize) OnResized();
    // Whatever changes the input pane's wrap width or font re-wraps its lines: the scroll bar,
    // the frame, the font. They are counted again once the pane has taken the change.
    if ((watched == widgets_.inputPane->viewport() && event->type() == QEvent::Resize) ||
        (watched == widgets_.inputPane && event->type() == QEvent::FontChange)) {
        ScheduleInputLineCount();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    KeepMinimumOuterHeight();
    if (shown_) return;
    shown_ = true;
    PlaceStoredFrame();
    // Told once the window is on the screen; then the files named on the command line, read after
    // the window shows, so that a large file does not hold back its first showing.
    QTimer::singleShot(0, this, [this] {
        if (!unreadableSettings_.isEmpty()) {
            dialogs_->Message(this, QMessageBox::Warning, ApplicationTitle(),
                              UnreadableSettingsNotice(settingsPath_, unreadableSettings_), QMessageBox::Ok);
        }
        ReadCommandLineFiles(*this, commandLineFiles_);
    });
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) PlaceStoredFrame();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    PlaceStoredFrame();
}

void MainWindow::PlaceStoredFrame() {
    // The window manager frames the window some time after it is shown, and moves it as it does;
    // a window shown maximised or minimised takes the stored frame when it is first restored.
    if (shown_ && unplacedFrame_.isValid() && PlaceFrame(this, unplacedFrame_)) unplacedFrame_ = QRect();
}

OperationScope MainWindow::BeginOperation() {
    return OperationScope(operations_, [this] {
        if (closePending_) QTimer::singleShot(0, this, &QWidget::close);
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!ConfirmCloseAndSave()) {
        event->ignore();
        return;
    }
    if (operations_.Running() > 0) {
        // The running operation finishes (or is aborted) first; the window then closes.
        closePending_ = true;
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::ActivateFromAnotherStart() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    if (QWindow* handle = windowHandle()) handle->requestActivate();
}

void MainWindow::FlushResults() {
    if (novelty_->Flush())
        SetStatus(StatusPanel::Results, CountText(PaneLineCount(widgets_.resultPane), CountUnit::Items));
}

}  // namespace nanakamado::ui
