// Freedesktop launchers: desktop entries in the xdg-user-dirs desktop folder, the XDG autostart
// folder and the XDG applications folder.
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "desktop/install_paths.h"
#include "desktop/launcher.h"
#include "documents/atomic_file.h"
#include "documents/file_error.h"

namespace nanakamado::desktop {

QString LauncherFolder(LauncherPlace place) {
    switch (place) {
        case LauncherPlace::Desktop: return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        case LauncherPlace::Startup:
            return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QStringLiteral("/autostart");
        case LauncherPlace::Programs: return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    }
    return {};
}

QString PlatformLauncherWriter::Write(LauncherPlace place, const QString& executable) {
    namespace fs = std::filesystem;
    const QString folder = LauncherFolder(place);
    const QString path = folder + u'/' + LauncherFileName();
    const fs::path target = fs::path(path.toStdU16String());
    const QByteArray text = DesktopEntryText(executable, IconFor(executable)).toUtf8();

    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error) throw FileError(target.parent_path(), error.value());

    // The launcher is the program's own new file: a link in its place is replaced, never written
    // through. File managers offer to run a launcher on the desktop only when it is executable.
    AtomicWriteOptions options;
    options.followLinks = false;
    options.executable = place == LauncherPlace::Desktop;
    WriteFileAtomically(target, std::string_view(text.constData(), static_cast<size_t>(text.size())), options);
    return path;
}

}  // namespace nanakamado::desktop
