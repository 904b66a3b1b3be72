// One running instance per executable name and user: a lock file in the user's runtime folder
// decides (on Windows a mutex of that name), and a local socket beside it (on Windows a named
// pipe, named after that path in the user's temporary folder) carries a later start's request to
// come forward.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace nanakamado::app {

// The executable's file name without its folder and its last extension (tool.new.exe → tool.new).
QString InstanceNameFor(const QString& executablePath);

// The caption of the notice shown before the application title is set: the file name up to
// its first dot, every letter after the first in lower case.
QString DefaultCaptionFor(const QString& executablePath);

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // folder: where the lock and the socket live (the user's runtime folder).
    SingleInstance(QString instanceName, QString folder);
    ~SingleInstance() override;

    // True when this process is the first; a lock left by a crashed instance is taken over.
    bool TryBecomeFirst();

    // First instance: calls activate whenever a later start asks.
    bool Listen(std::function<void()> activate);

    // Later start: asks the first instance to come forward. False when none answered.
    bool AskFirstToActivate() const;

    QString LockPath() const;
    QString SocketPath() const;

private:
    QString name_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
#ifdef Q_OS_WIN
    Qt::HANDLE mutex_ = nullptr;
#endif
    QLocalServer* server_ = nullptr;
};

// The user's runtime folder (XDG_RUNTIME_DIR or Qt's fallback), created user-only if needed; on
// Windows the user's temporary folder.
QString RuntimeFolder();

}  // namespace nanakamado::app
