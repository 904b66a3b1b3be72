// The open dialog of the reads. Its default extension applies only to a typed name of a file
// that does not exist: an existing file without an extension opens as it is.
#pragma once

#include <QFileDialog>

namespace nanakamado::ui {

class OpenFileDialog : public QFileDialog {
public:
    OpenFileDialog(QWidget* parent, const QString& title, const QString& folder, const QString& defaultSuffix);

    // The chosen files, after the dialog was accepted.
    QStringList ChosenFiles() const;

    void accept() override;

private:
    // path itself when it exists or has an extension, else path with the default extension.
    QString WithSuffixIfMissing(const QString& path) const;

    QString suffix_;
    QStringList chosen_;
};

}  // namespace nanakamado::ui
