// The main window. It wires the panes, menus and status bar to the commands and applies the
// pane states; the commands' steps live in their own files and see the window only as their
// CommandHost.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "ui/action_table.h"
#include "ui/app_state.h"
#include "ui/command_host.h"
#include "ui/dialogs.h"
#include "ui/line_breaks.h"
#include "ui/name_novelty.h"
#include "ui/operation.h"
#include "ui/pane_lines.h"
#include "ui/settings_dialog.h"
#include "ui/window_settings.h"
#include "ui/window_widgets.h"

class QPlainTextEdit;

namespace nanakamado::ui {

class MainWindow : public QMainWindow, private CommandHost {
    Q_OBJECT

public:
    // desktop: the desktop integration that the Shortcut and Help menus reach. settingsPath: the
    // settings file, read now and written when the window closes.
    explicit MainWindow(std::unique_ptr<DesktopServices> desktop, std::uint64_t seed = RandomSource::SeedFromClock(),
                        QString settingsPath = DefaultSettingsFilePath(), QWidget* parent = nullptr);
    ~MainWindow() override;

    // What the commands see of the window.
    CommandHost& Host() { return *this; }
    QAction* Action(ActionId id) const { return actions_.Action(id); }
    // Operations (extraction, analysis, walks) running now, nested ones included.
    int RunningOperations() const { return operations_.Running(); }

    void UpdateSortCommands() override;
    void UpdateEditActions();

    // Handlers.
    void RequestAbort();
    void OnInputChanged();
    void OnWordsChanged();
    void OnWalkCountChosen();
    void OnResized();

    // A later start asked this instance to come forward.
    void ActivateFromAnotherStart();

    // Files named on the command line, read when the window is first shown.
    void SetCommandLineFiles(QStringList files) { commandLineFiles_ = std::move(files); }

    // Seams: dialogs and message boxes, and the text-printing command.
    void SetDialogs(std::unique_ptr<Dialogs> dialogs);
    void SetPrintCommand(QStringList command) { printCommand_ = std::move(command); }

    // The settings file and the settings dialog (created once, with the window).
    const QString& SettingsPath() const { return settingsPath_; }
    SettingsDialog& SettingsDialogBox() override { return *settingsDialog_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // CommandHost.
    void SetStatus(StatusPanel panel, const QString& text) override;
    void SetMessageAbout(const QString& name, const QString& outcome) override;
    void RepaintStatus() override;
    void ApplyPaneState(PaneState state) override;
    void ShowAbortButton(AbortButton button, bool shown) override;
    QPlainTextEdit* InputPane() override { return widgets_.inputPane; }
    QPlainTextEdit* WordPane() override { return widgets_.wordPane; }
    QPlainTextEdit* ResultPane() override { return widgets_.resultPane; }
    DisplayedLines InputDisplayedLines() override { return DisplayedLines(widgets_.inputPane, inputBreaks_); }
    void ShowInputLineCount() override;
    AppState& State() override { return state_; }
    Dialogs& UserDialogs() override { return *dialogs_; }
    QWidget* DialogParent() override { return this; }
    QStringList PrintCommand() const override { return printCommand_; }
    OperationScope BeginOperation() override;
    void SupersedeOperations() override { operations_.Supersede(); }
    NameNovelty& Novelty() override { return *novelty_; }
    DesktopServices& Desktop() override { return *desktop_; }
    void FlushResults() override;

    // The pane switches, which ApplyPaneState combines.
    void EnableInputPane(bool on);
    void EnableWordPane(bool on);
    void EnableGenerateControls(bool on);
    void EnableResultPane(bool on);

    void WireCommands();
    void ShowContextMenu(QPlainTextEdit* pane, QMenu* menu, const QPoint& position);
    QPlainTextEdit* FocusedPane() const;
    int ClientHeight() const;
    void PlaceControls();
    void KeepMinimumOuterHeight();
    // Panel 0 from the input pane's displayed line count; a large text is counted in slices.
    void UpdateInputLineCount();
    // The close handling: the optional question, then the settings file; false keeps the window open.
    bool ConfirmCloseAndSave();
    SettingsTarget SettingsFileTarget();
    void PlaceStoredFrame();
    // The same at the next round of events, once.
    void ScheduleInputLineCount();

    AppState state_;
    WindowWidgets widgets_;
    ActionSet actions_;
    OperationTracker operations_;
    LineBreakCache inputBreaks_;
    bool inputCountScheduled_ = false;
    QPointer<QPlainTextEdit> focusedPane_;
    bool closePending_ = false;
    bool closeConfirmed_ = false;
    QString settingsPath_;
    WindowPlacement keptPlacement_;
    QRect unplacedFrame_;         // the stored frame, until the window manager's frame is known
    QString unreadableSettings_;  // why the settings file could not be read at start, or empty
    std::unique_ptr<SettingsDialog> settingsDialog_;
    NameNovelty* novelty_ = nullptr;

    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<DesktopServices> desktop_;
    QStringList printCommand_;
    QStringList commandLineFiles_;
    bool shown_ = false;
};

}  // namespace nanakamado::ui
