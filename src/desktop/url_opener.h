// Opening a file or web address with the program the user has chosen for it, behind a seam that
// tests can watch.
#pragma once

#include <QUrl>

namespace nanakamado::desktop {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when nothing could open it.
    virtual bool Open(const QUrl& url) = 0;
};

// QDesktopServices: the default browser, the user's HTML viewer.
class DesktopServicesOpener : public UrlOpener {
public:
    bool Open(const QUrl& url) override;
};

}  // namespace nanakamado::desktop
