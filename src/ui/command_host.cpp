#include "ui/command_host.h"

namespace nanakamado::ui {

void ShowFileError(CommandHost& host, const QString& path, const FileError& error, const QString& what) {
    host.UserDialogs().Message(host.DialogParent(), QMessageBox::Critical, ApplicationTitle(),
                               FileErrorMessage(path, error, what), QMessageBox::Ok);
}

}  // namespace nanakamado::ui
