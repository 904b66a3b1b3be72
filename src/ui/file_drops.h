// Files dropped anywhere on the window, the panes included, are input for the window, not text
// for a pane: the first one is read into the input pane once the drop is over.
#pragma once

#include <QObject>
#include <QStringList>
#include <initializer_list>

class QMimeData;
class QWidget;

namespace nanakamado::ui {

class CommandHost;

// The local files that a drag carries; empty for anything else (text, remote addresses).
QStringList LocalFiles(const QMimeData* data);

class FileDropTarget : public QObject {
public:
    // Takes the drops of window and of each of the widgets (the panes' viewports).
    FileDropTarget(CommandHost& host, QWidget* window, std::initializer_list<QWidget*> widgets);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Once the drop is over, and after a file that is still going into the input pane.
    void ReadLater(const QStringList& files);

    CommandHost& host_;
};

}  // namespace nanakamado::ui
