#include "ui/open_file_dialog.h"

#include <QFileInfo>

namespace nanakamado::ui {

OpenFileDialog::OpenFileDialog(QWidget* parent, const QString& title, const QString& folder,
                               const QString& defaultSuffix)
    : QFileDialog(parent, title, folder), suffix_(defaultSuffix) {
    setObjectName(QStringLiteral("OpenDialog1"));
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFiles);
    // Qt's own default suffix would be added to existing files without an extension too.
}

QString OpenFileDialog::WithSuffixIfMissing(const QString& path) const {
    const QFileInfo info(path);
    if (suffix_.isEmpty() || info.exists() || info.fileName().contains(QLatin1Char('.'))) return path;
    return path + QLatin1Char('.') + suffix_;
}

void OpenFileDialog::accept() {
    const QStringList typed = selectedFiles();
    QStringList files;
    bool completed = false;
    for (const QString& path : typed) {
        files.append(WithSuffixIfMissing(path));
        completed = completed || files.last() != path;
    }
    if (completed &&
        std::all_of(files.cbegin(), files.cend(), [](const QString& f) { return QFileInfo(f).isFile(); })) {
        chosen_ = files;
        QDialog::accept();
        return;
    }
    // The dialog's own checks: folders open, missing files are named in its message.
    chosen_.clear();
    QFileDialog::accept();
}

QStringList OpenFileDialog::ChosenFiles() const {
    if (!chosen_.isEmpty()) return chosen_;
    QStringList files = selectedFiles();
    // A native dialog checks existence itself; the extension rule still holds for its names.
    for (QString& path : files) path = WithSuffixIfMissing(path);
    return files;
}

}  // namespace nanakamado::ui
