// What the window's desktop commands reach outside the program through: the launcher writer,
// the URL opener and the executable's path. Tests replace them.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <memory>

#include "desktop/launcher.h"
#include "desktop/url_opener.h"

namespace nanakamado::desktop {

struct DesktopSeams {
    std::unique_ptr<LauncherWriter> launchers = std::make_unique<PlatformLauncherWriter>();
    std::unique_ptr<UrlOpener> opener = PlatformUrlOpener();
    QString executable;  // empty: this process's own

    QString Executable() const { return executable.isEmpty() ? QCoreApplication::applicationFilePath() : executable; }
};

}  // namespace nanakamado::desktop
