#include "ui/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "ui/font_chooser.h"
#include "ui/open_file_dialog.h"

namespace nanakamado::ui {

QString FileErrorMessage(const QString& path, const FileError& error, const QString& what) {
    return QStringLiteral("%1 %2\n%3").arg(path, what, QString::fromUtf8(error.Reason()));
}

QStringList QtFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "*.*" means every file, also one without an extension.
        for (QString& pattern : patterns) {
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        }
        // Qt reads the patterns from the last parentheses of the entry; the dialogs hide them
        // (HideNameFilterDetails), so the user sees each description exactly as it stands.
        filters.append(parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters;
}

namespace {

QStringList FilterDescriptions(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList descriptions;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) descriptions.append(parts[i]);
    return descriptions;
}

}  // namespace

OpenFilesAnswer QtDialogs::OpenFiles(QWidget* parent, const OpenFilesRequest& request) {
    OpenFileDialog dialog(parent, request.title, request.folder, request.defaultSuffix);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = QtFilters(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    dialog.setSizeGripEnabled(true);
    OpenFilesAnswer answer;
    if (dialog.exec() != QDialog::Accepted) return answer;
    answer.files = dialog.ChosenFiles();
    // With the patterns hidden, the dialog may name the chosen filter by its description alone.
    const QString chosen = dialog.selectedNameFilter();
    qsizetype index = filters.indexOf(chosen);
    if (index < 0) index = FilterDescriptions(request.filter).indexOf(chosen);
    answer.filterIndex = static_cast<int>(index) + 1;
    if (answer.filterIndex < 1) answer.filterIndex = request.filterIndex;
    return answer;
}

QString QtDialogs::SaveFile(QWidget* parent, const SaveFileRequest& request) {
    QString proposed = request.fileName;
    for (;;) {
        QFileDialog dialog(parent, request.title);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(QtFilters(request.filter));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        if (!proposed.isEmpty()) dialog.selectFile(proposed);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        const QString path = dialog.selectedFiles().constFirst();
        if (!request.confirmCreate || QFileInfo::exists(path)) return path;
        const auto create = Message(parent, QMessageBox::Warning, dialog.windowTitle(),
                                    QStringLiteral("%1 は存在しません。\nファイルを作成しますか?").arg(path),
                                    QMessageBox::Yes | QMessageBox::No);
        if (create == QMessageBox::Yes) return path;
        proposed = path;  // No: back to the dialog with the name the user chose
    }
}

QMessageBox::StandardButton QtDialogs::Message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                               const QString& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, caption, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::optional<PaneFontChoice> QtDialogs::ChooseFont(QWidget* parent, const PaneFontChoice& start) {
    return RunFontColourDialog(parent, start);
}

}  // namespace nanakamado::ui
