/*
 * Runs the commands that empty, reset or sort whole panes. NewDocument() and ClearWords()
 * supersede the running operations, empty the word and result panes by the shared step, then bring
 * the pane state, status panels and abort buttons into line. ClearResults() and the sorts
 * supersede nothing themselves.
 */
#include "ui/pane_commands.h"

#include <QPlainTextEdit>

#include "ui/command_host.h"
#include "ui/name_novelty.h"
#include "ui/pane_text.h"

namespace nanakamado::ui {
namespace {

void ClearStatus(CommandHost& host, std::initializer_list<StatusPanel> panels) {
    for (StatusPanel panel : panels) host.SetStatus(panel, QString());
}

void HideAbortButtons(CommandHost& host) {
    host.ShowAbortButton(AbortButton::Extract, false);
    host.ShowAbortButton(AbortButton::Generate, false);
}

}  // namespace

void EmptyWordAndResultPanes(CommandHost& host) {
    ClearPane(host.WordPane());
    host.Novelty().ClearResults();
    ClearStatus(host, {StatusPanel::Words, StatusPanel::Results});
}

void NewDocument(CommandHost& host) {
    // Comes before any pane is emptied, so an operation this command is nested in finds itself
    // superseded when control returns to it.
    host.SupersedeOperations();
    ClearPane(host.InputPane());
    EmptyWordAndResultPanes(host);
    AppState& state = host.State();
    state.Model->EstimatedMinLength = 0;
    state.Model->EstimatedMaxLength = 0;
    state.SourceFileName.clear();
    ClearStatus(host, {StatusPanel::InputLines, StatusPanel::Message});
    host.ApplyPaneState(PaneState::InputOnly);
    HideAbortButtons(host);
}

void ClearWords(CommandHost& host) {
    host.SupersedeOperations();
    EmptyWordAndResultPanes(host);
    host.State().ModelCurrent = false;
    host.ApplyPaneState(PaneState::TextLoaded);
    ClearStatus(host, {StatusPanel::Message});
    HideAbortButtons(host);
}

void ClearResults(CommandHost& host) {
    host.Novelty().ClearResults();
    ClearStatus(host, {StatusPanel::Results, StatusPanel::Message});
}

void SortWords(CommandHost& host) {
    SortPaneLines(host.WordPane());
}

void SortResults(CommandHost& host) {
    // Names recorded but not yet shown go into the pane first; otherwise they would be appended
    // later, behind the sorted lines.
    host.FlushResults();
    SortPaneLines(host.ResultPane());
}

}  // namespace nanakamado::ui
