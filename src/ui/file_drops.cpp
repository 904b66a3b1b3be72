/*
 * Filters the drag and drop events of the window and the given widgets, accepts those that carry
 * local files, and hands dropped files to a timer that reads them later.
 */
#include "ui/file_drops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "ui/load_commands.h"
#include "ui/pane_loading.h"

namespace nanakamado::ui {

QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr) return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) files.append(url.toLocalFile());
    }
    return files;
}

FileDropTarget::FileDropTarget(CommandHost& host, QWidget* window, std::initializer_list<QWidget*> widgets)
    : QObject(window), host_(host) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    for (QWidget* widget : widgets) widget->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop) {
        // QDropEvent is the base of the drag enter and move events, so one cast serves all three.
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = LocalFiles(drop->mimeData());
        if (!files.isEmpty()) {
            drop->acceptProposedAction();
            if (event->type() == QEvent::Drop) ReadLater(files);
            // Stops the event here, so a pane doesn't also handle the drop itself.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FileDropTarget::ReadLater(const QStringList& files) {
    // A delay of 0 waits for the event loop; during a load the check repeats every 20 ms.
    QTimer::singleShot(PaneLoadRunning() ? 20 : 0, this, [this, files] {
        if (PaneLoadRunning()) {
            ReadLater(files);
        } else {
            ReadDroppedFiles(host_, files);
        }
    });
}

}  // namespace nanakamado::ui
