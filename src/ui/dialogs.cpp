#include "ui/dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

#include "ui/font_chooser.h"
#include "ui/open_file_dialog.h"
#include "ui/window_widgets.h"

namespace nanakamado::ui {
namespace {

QLocale JapaneseLocale() {
    return QLocale(QLocale::Japanese, QLocale::Japan);
}

QString FolderType() {
    return QStringLiteral("フォルダー");
}

}  // namespace

QString FileErrorMessage(const QString& path, const FileError& error, const QString& what) {
    return QStringLiteral("%1 %2\n%3").arg(QDir::toNativeSeparators(path), what, QString::fromUtf8(error.Reason()));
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

// The file list's size, type and date columns in Japanese, whatever the system's language: Qt
// writes sizes and dates in the system's locale and names a folder in English.
class JapaneseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || index.column() < kSize) {
            return QIdentityProxyModel::data(index, role);
        }
        const QModelIndex source = mapToSource(index);
        const bool folder = files->isDir(source);
        switch (index.column()) {
            case kSize: return folder ? QString() : JapaneseLocale().formattedDataSize(files->size(source));
            case kType: return folder ? FolderType() : QIdentityProxyModel::data(index, role);
            case kDate: return JapaneseLocale().toString(files->lastModified(source), QLocale::ShortFormat);
            default: return QIdentityProxyModel::data(index, role);
        }
    }

    static constexpr int kSize = 1;
    static constexpr int kType = 2;
    static constexpr int kDate = 3;
};

// Gives a file dialog, when it is first shown, room for what it lists: the side bar as wide as
// its widest place (Qt keeps the width an earlier dialog left, in another face or by hand), then
// the dialog wider by what its list's columns lack. Only its size: the dialog's own show
// handling, which runs next, then centres it over its parent.
class FitToContents : public QObject {
public:
    FitToContents(QTreeView* view, QWidget* dialog) : QObject(dialog), view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || dialog == nullptr || done_) return false;
        done_ = true;
        WidenSideBar(*dialog);
        const int missing = view_->header()->length() + view_->verticalScrollBar()->sizeHint().width() +
                            2 * view_->frameWidth() - view_->width();
        const QScreen* screen = dialog->screen();
        const int room = screen != nullptr ? screen->availableGeometry().width() * 9 / 10 : dialog->width();
        const int grown = std::max(0, std::min(missing, room - dialog->width()));
        if (grown > 0) dialog->resize(dialog->width() + grown, dialog->height());
        return false;
    }

private:
    static void WidenSideBar(QWidget& dialog) {
        auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
        auto* split = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
        if (places == nullptr || split == nullptr || split->count() != 2) return;
        const int needed = places->sizeHintForColumn(0) + 2 * places->frameWidth();
        const QList<int> sizes = split->sizes();
        if (sizes.size() != 2 || sizes[0] >= needed) return;
        split->setSizes({needed, std::max(0, sizes[0] + sizes[1] - needed)});
    }

    QTreeView* view_;
    bool done_ = false;
};

// Gives a file dialog of Qt's own (not a native one) the Japanese columns, each wide enough for
// its longest usual text, room for its places, and a Japanese name for its split pane, which Qt
// leaves unnamed.
void PrepareQtFileDialog(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr) return;
    if (auto* split = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
        split->setAccessibleName(QStringLiteral("場所とファイルの一覧"));
    // Each list's scroll bars after the list (サイドバー, ファイル), as Qt's translation names it.
    for (QAbstractItemView* list : dialog.findChildren<QAbstractItemView*>()) {
        if (!list->accessibleName().isEmpty()) NameScrollBars(list, list->accessibleName());
    }
    dialog.setProxyModel(new JapaneseFileColumns(&dialog));
    const QLocale japanese = JapaneseLocale();
    const QMimeDatabase types;
    QStringList typeTexts{FolderType()};
    for (const char* name : {"text/plain", "text/html", "text/csv", "application/octet-stream"}) {
        typeTexts.append(types.mimeTypeForName(QString::fromLatin1(name)).comment());
    }
    const QDateTime lastDay(QDate(2099, 12, 31), QTime(23, 59));
    const QStringList samples[] = {
        {japanese.formattedDataSize(1023 * 1024 + 1000), japanese.formattedDataSize(qint64{999} * 1024 * 1024 * 1024)},
        typeTexts,
        {japanese.toString(lastDay, QLocale::ShortFormat)},
    };
    const QFontMetrics metrics(view->font());
    // Room for the cell's margins and the header's sort arrow.
    const int padding = metrics.height() * 2;
    for (int column = JapaneseFileColumns::kSize; column <= JapaneseFileColumns::kDate; ++column) {
        int widest = 0;
        for (const QString& text : samples[column - 1]) widest = std::max(widest, metrics.horizontalAdvance(text));
        view->header()->resizeSection(column, std::max(view->header()->sectionSize(column), widest + padding));
    }
    // Once it is laid out, a side bar with every place whole, and as wide as the columns need, so
    // that the date does not stand beyond the list's edge, as far as the screen allows.
    dialog.installEventFilter(new FitToContents(view, &dialog));
}

QStringList FilterDescriptions(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList descriptions;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) descriptions.append(parts[i]);
    return descriptions;
}

}  // namespace

OpenFilesAnswer QtDialogs::OpenFiles(QWidget* parent, const OpenFilesRequest& request) {
    OpenFileDialog dialog(parent, request.title, request.folder, request.defaultSuffix);
    PrepareQtFileDialog(dialog);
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
        PrepareQtFileDialog(dialog);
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
