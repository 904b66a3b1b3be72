// Every file dialog, message box and font chooser of the window goes through here, so tests can
// script the answers while the real window runs.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

#include "documents/file_error.h"
#include "ui/pane_font.h"

class QWidget;

namespace nanakamado::ui {

struct OpenFilesRequest {
    QString title;
    QString filter;       // "description|pattern|…"
    int filterIndex = 1;  // 1-based, as the dialog's list
    QString folder;
    QString fileName;
    QString defaultSuffix;
};

struct OpenFilesAnswer {
    QStringList files;  // empty when cancelled
    int filterIndex = 1;
};

struct SaveFileRequest {
    QString title;  // empty: the platform's own
    QString filter;
    QString fileName;  // proposed: the one chosen the time before
    QString defaultSuffix;
    bool confirmOverwrite = false;
    bool confirmCreate = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual OpenFilesAnswer OpenFiles(QWidget* parent, const OpenFilesRequest& request) = 0;
    // The chosen path, or empty when cancelled.
    virtual QString SaveFile(QWidget* parent, const SaveFileRequest& request) = 0;
    virtual QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                                const QString& text, QMessageBox::StandardButtons buttons) = 0;
    // A pane's font chooser, started on start; nullopt when cancelled.
    virtual std::optional<PaneFontChoice> ChooseFont(QWidget* parent, const PaneFontChoice& start) = 0;
};

// The platform's dialogs.
class QtDialogs : public Dialogs {
public:
    OpenFilesAnswer OpenFiles(QWidget* parent, const OpenFilesRequest& request) override;
    QString SaveFile(QWidget* parent, const SaveFileRequest& request) override;
    QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                        const QString& text, QMessageBox::StandardButtons buttons) override;
    std::optional<PaneFontChoice> ChooseFont(QWidget* parent, const PaneFontChoice& start) override;
};

// "path what" (the path with the system's separators) and the system's reason, in the user's
// language for the usual causes.
QString FileErrorMessage(const QString& path, const FileError& error, const QString& what);

// "desc|pattern|desc|pattern" → Qt's "desc (patterns)" list, for a dialog that hides the
// patterns (HideNameFilterDetails) and so shows each description as it stands.
QStringList QtFilters(const QString& filter);

}  // namespace nanakamado::ui
