#include "app/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace nanakamado::app {
namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");
constexpr int kAnswerMilliseconds = 3000;

}  // namespace

QString InstanceNameFor(const QString& executablePath) {
    return QFileInfo(executablePath).completeBaseName();
}

QString DefaultCaptionFor(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName();
    const QString stem = name.left(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    return stem.left(1) + stem.mid(1).toLower();
}

QString RuntimeFolder() {
#ifdef Q_OS_WIN
    // Qt's runtime folder there is the root of the user's profile; the user's temporary folder
    // is private too, and where a Windows program keeps what lasts only while it runs.
    QString folder = QDir::tempPath();
#else
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
    if (folder.isEmpty()) folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

SingleInstance::SingleInstance(QString instanceName, QString folder)
    : name_(std::move(instanceName)), folder_(std::move(folder)) {}

SingleInstance::~SingleInstance() {
#ifdef Q_OS_WIN
    if (mutex_ != nullptr) CloseHandle(mutex_);
#endif
}

QString SingleInstance::LockPath() const {
    return QDir(folder_).filePath(name_ + QStringLiteral(".lock"));
}
QString SingleInstance::SocketPath() const {
    return QDir(folder_).filePath(name_ + QStringLiteral(".socket"));
}

bool SingleInstance::TryBecomeFirst() {
#ifdef Q_OS_WIN
    // A named mutex, as Windows programs have: the system lets go of it when the process ends,
    // however it ends, where a lock file left by a crash would name a process number that has come
    // round again. One that cannot be made counts as none running.
    mutex_ = CreateMutexW(nullptr, TRUE, reinterpret_cast<const wchar_t*>(name_.utf16()));
    return mutex_ == nullptr || GetLastError() != ERROR_ALREADY_EXISTS;
#else
    lock_ = std::make_unique<QLockFile>(LockPath());
    // A lock whose process is gone counts as stale and is taken over at once; a live one never.
    lock_->setStaleLockTime(0);
    return lock_->tryLock(0);
#endif
}

bool SingleInstance::Listen(std::function<void()> activate) {
    // Only the lock holder gets here, so a socket file left over is a dead instance's.
    QLocalServer::removeServer(SocketPath());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this, activate = std::move(activate)] {
        // One signal may stand for several waiting connections, so all of them are taken.
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [socket, activate] {
                // A request can arrive in pieces; until its line feed is there, the bytes stay
                // buffered for the next readyRead.
                if (!socket->canReadLine()) return;
                if (socket->readLine() == kActivate) activate();
                // The reply goes out after activate returns, so a callback that outlasts the
                // asker's wait makes AskFirstToActivate return false.
                socket->write("ok\n");
                socket->flush();
                socket->disconnectFromServer();
            });
        }
    });
    return server_->listen(SocketPath());
}

bool SingleInstance::AskFirstToActivate() const {
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    // Each of the three waits has its own limit, so an unresponsive first instance can hold the
    // caller for about 9 seconds.
    if (!socket.waitForConnected(kAnswerMilliseconds)) return false;
    socket.write(kActivate);
    if (!socket.waitForBytesWritten(kAnswerMilliseconds)) return false;
    return socket.waitForReadyRead(kAnswerMilliseconds) && socket.readLine() == "ok\n";
}

}  // namespace nanakamado::app
