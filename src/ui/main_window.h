// The main window. It wires the panes, menus and status bar to the commands and keeps
// the pane switches; the commands' steps live in their own files.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "documents/file_error.h"
#include "ui/action_table.h"
#include "ui/app_state.h"
#include "ui/dialogs.h"
#include "ui/name_novelty.h"
#include "ui/operation.h"
#include "ui/pane_lines.h"
#include "ui/settings_dialog.h"
#include "ui/window_settings.h"
#include "ui/window_widgets.h"

class QPlainTextEdit;

namespace nanakamado::ui {

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // settingsPath: the settings file, read now and written when the window closes.
    explicit MainWindow(std::uint64_t seed = RandomSource::SeedFromClock(),
                        QString settingsPath = DefaultSettingsFilePath(), QWidget* parent = nullptr);
    ~MainWindow() override;

    WindowWidgets& Widgets() { return widgets_; }
    AppState& State() { return state_; }
    OperationTracker& Operations() { return operations_; }
    LineBreakCache& InputBreaks() { return inputBreaks_; }
    QAction* Action(ActionId id) const { return actions_.Action(id); }

    // Status panel i (0–3).
    void SetPanel(int i, const QString& text);
    QString Panel(int i) const;

    // The pane switches.
    void EnableInputPane(bool on);
    void EnableWordPane(bool on);
    void EnableGenerateControls(bool on);
    void EnableResultPane(bool on);
    // The generate controls off, the box keeping the window colour (after a read or a clear).
    void DisableGenerateControlsInWindowColour();
    void UpdateSortCommands();
    void UpdateEditActions();

    // Handlers.
    void Extract();
    void Generate();
    void RequestAbort();
    void NewDocument();
    void OnInputChanged();
    void OnWordsChanged();
    void OnWalkCountChosen();
    void SortWords();
    void SortResults();
    void ClearWords();
    void ClearResults();
    void OnResized();
    void Exit();
    // The settings dialog: fills it, shows it and, on OK, takes its values back.
    void OpenSettings();
    // Font chooser pane (0 input, 1 word, 2 result) from the pane's context menu; the pane shows it at once.
    void ChoosePaneFont(int pane);

    // A later start asked this instance to come forward.
    void ActivateFromAnotherStart();

    // Files named on the command line, read when the window is first shown.
    void SetCommandLineFiles(QStringList files) { commandLineFiles_ = std::move(files); }

    // Seams: dialogs and message boxes, and the text-printing command.
    Dialogs& DialogSeam() { return *dialogs_; }
    void SetDialogs(std::unique_ptr<Dialogs> dialogs) { dialogs_ = std::move(dialogs); }
    QStringList PrintCommand() const { return printCommand_; }
    void SetPrintCommand(QStringList command) { printCommand_ = std::move(command); }

    // What the file dialogs remember between uses.
    int OpenFilterIndex() const { return openFilterIndex_; }
    void SetOpenFilterIndex(int index) { openFilterIndex_ = index; }
    QString& LastWordFile() { return lastWordFile_; }
    QString& LastResultFile() { return lastResultFile_; }

    // The error box of a file that could not be read or written; what says what failed.
    void ShowFileError(const QString& path, const FileError& error,
                       const QString& what = QStringLiteral("を開けません。"));
    void HideAbortButtons();
    // Panel 0 after a load: the input pane's line count, 0 included.
    void ShowInputLineCount();

    // The novelty test of the walks, and the names they have found but not shown yet.
    NameNovelty& Novelty() { return *novelty_; }
    // Shows the names found so far in the result pane, and their count in panel 2.
    void FlushResults();

    // A scope for a long operation; a close asked for meanwhile takes effect when the last ends.
    OperationScope BeginOperation();

    // The settings file and the settings dialog (created once, with the window).
    const QString& SettingsPath() const { return settingsPath_; }
    SettingsDialog& SettingsDialogWindow() { return *settingsDialog_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void WireCommands();
    void ShowContextMenu(QPlainTextEdit* pane, QMenu* menu, const QPoint& position);
    QPlainTextEdit* FocusedPane() const;
    int ClientHeight() const;
    void PlaceControls();
    // Panel 0 from the input pane's displayed line count; a large text is counted in slices.
    void UpdateInputLineCount();
    // The close handling: the optional question, then the settings file; false keeps the window open.
    bool ConfirmCloseAndSave();
    SettingsTarget Settings();

    AppState state_;
    WindowWidgets widgets_;
    ActionSet actions_;
    OperationTracker operations_;
    LineBreakCache inputBreaks_;
    bool inputCountScheduled_ = false;
    QPointer<QPlainTextEdit> focusedPane_;
    bool closePending_ = false;
    bool closing_ = false;
    bool closeConfirmed_ = false;
    QString settingsPath_;
    WindowPlacement keptPlacement_;
    QRect storedFrame_;  // placed again at the first showing, with the frame then known
    std::unique_ptr<SettingsDialog> settingsDialog_;
    NameNovelty* novelty_ = nullptr;

    std::unique_ptr<Dialogs> dialogs_;
    QStringList printCommand_;
    QStringList commandLineFiles_;
    bool shown_ = false;
    int openFilterIndex_ = 1;
    QString lastWordFile_;
    QString lastResultFile_;
};

}  // namespace nanakamado::ui
