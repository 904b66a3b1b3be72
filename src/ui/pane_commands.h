// The commands on whole panes: New, the word and result panes' Clear and Sort, and the one step
// they and the loads and Extract share, emptying the word and result panes.
#pragma once

namespace nanakamado::ui {

class CommandHost;

// Empties the word pane and the result pane with the names not shown yet, and their counts; the
// program's own emptying, which runs no change handling.
void EmptyWordAndResultPanes(CommandHost& host);

// New: all three panes empty, running operations stopped, the estimates and the file name gone.
void NewDocument(CommandHost& host);
// The word pane's Clear: the results go with the words, and the model is no longer current.
void ClearWords(CommandHost& host);
void ClearResults(CommandHost& host);
void SortWords(CommandHost& host);
void SortResults(CommandHost& host);

}  // namespace nanakamado::ui
