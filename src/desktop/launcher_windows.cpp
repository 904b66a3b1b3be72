// Windows shortcuts: .lnk files in the known Desktop, Startup and Programs folders.
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "desktop/launcher.h"
#include "documents/file_error.h"

namespace nanakamado::desktop {

QString LauncherFolder(LauncherPlace place) {
    switch (place) {
        case LauncherPlace::Desktop: return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        case LauncherPlace::Startup:
            return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + QStringLiteral("/Startup");
        case LauncherPlace::Programs: return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    }
    return {};
}

QString PlatformLauncherWriter::Write(LauncherPlace place, const QString& executable) {
    const QString folder = LauncherFolder(place);
    const QString path = folder + u'/' + LauncherFileName();
    const auto fail = [](const QString& where, const QString& reason) {
        return FileError(std::filesystem::path(where.toStdU16String()), reason.toUtf8().toStdString());
    };
    if (!QDir().mkpath(folder)) throw fail(folder, QStringLiteral("フォルダーを作れません。"));
    // A shell link cannot be written beside and renamed; replace the old one, then link.
    if (QFile::exists(path) && !QFile::remove(path))
        throw fail(path, QStringLiteral("既存のショートカットを置き換えられません。"));
    QFile target(executable);
    if (!target.link(path)) throw fail(path, target.errorString());
    return QDir::toNativeSeparators(path);
}

}  // namespace nanakamado::desktop
