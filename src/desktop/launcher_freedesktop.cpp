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

    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error) throw FileError(target.parent_path(), error.value());

    const QByteArray text = DesktopEntryText(executable, IconFor(executable)).toUtf8();
    WriteFileAtomically(target, std::string_view(text.constData(), static_cast<size_t>(text.size())));
    if (place == LauncherPlace::Desktop) {
        // File managers offer to run a launcher on the desktop only when it is executable.
        fs::permissions(target, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, error);
        if (error) throw FileError(target, error.value());
    }
    return path;
}

}  // namespace nanakamado::desktop
