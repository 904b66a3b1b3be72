/*
 * Helpers for the commands, written against CommandHost alone: they pick a pane's widget, word
 * panel 3 and raise the file-error box.
 */
#include "ui/command_host.h"

namespace nanakamado::ui {

QPlainTextEdit* PaneOf(CommandHost& host, Pane pane) {
    switch (pane) {
        case Pane::Input: return host.InputPane();
        case Pane::Words: return host.WordPane();
        case Pane::Results: return host.ResultPane();
    }
    return nullptr;
}

void SetMessageAboutSource(CommandHost& host, const QString& plain, const QString& fromFile) {
    const QString source = SourceDisplayName(host.State());
    // An empty SourceFileName gives an empty source and plain stands alone; "/tmp/a.txt" gives
    // "a.txt" followed by fromFile.
    host.SetMessageAbout(source, source.isEmpty() ? plain : fromFile);
}

void ShowFileError(CommandHost& host, const QString& path, const FileError& error, const QString& what) {
    host.UserDialogs().Message(host.DialogParent(), QMessageBox::Critical, ApplicationTitle(),
                               FileErrorMessage(path, error, what), QMessageBox::Ok);
}

}  // namespace nanakamado::ui
