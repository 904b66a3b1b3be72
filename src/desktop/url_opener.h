// Opening a file or web address with the program the user has chosen for it, behind a seam that
// tests can watch.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace nanakamado::desktop {

// Told why the address could not be opened, in the user's words.
using OpenFailed = std::function<void(const QString& reason)>;

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens url. failed runs when it could not be opened: at once, or later, when the program
    // that opens it has ended without success; never once context is gone.
    virtual void Open(const QUrl& url, QObject* context, OpenFailed failed) = 0;
};

// xdg-open, which starts the user's browser or viewer and says by its exit status whether it
// could: watched until it ends, without holding up the window meanwhile (it may wait for the
// browser it started).
class XdgOpener : public UrlOpener {
public:
    explicit XdgOpener(QString program = QStringLiteral("xdg-open")) : program_(std::move(program)) {}
    void Open(const QUrl& url, QObject* context, OpenFailed failed) override;
    // The openers started so far that have ended, for tests to wait on.
    int Ended() const { return ended_; }

private:
    QString program_;
    int ended_ = 0;
};

// QDesktopServices, where it says at once whether the address could be opened (Windows).
class DesktopServicesOpener : public UrlOpener {
public:
    void Open(const QUrl& url, QObject* context, OpenFailed failed) override;
};

// The platform's opener.
std::unique_ptr<UrlOpener> PlatformUrlOpener();

// Why xdg-open ended with the given exit status, in Japanese.
QString XdgOpenFailure(int exitStatus);

}  // namespace nanakamado::desktop
