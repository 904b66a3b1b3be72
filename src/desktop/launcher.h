// Launchers (shortcuts) to this program in the user's desktop, autostart and application-menu
// folders, behind one small seam so the commands and their tests need not know the platform.
#pragma once

#include <QString>

namespace nanakamado::desktop {

enum class LauncherPlace { Desktop, Startup, Programs };

class LauncherWriter {
public:
    virtual ~LauncherWriter() = default;
    // Writes (or replaces) the launcher that starts `executable` in `place`; returns its path.
    // Throws FileError naming the path and the reason when a folder cannot be made or the
    // write fails.
    virtual QString Write(LauncherPlace place, const QString& executable) = 0;
};

// The platform's launchers: freedesktop desktop entries, or .lnk files on Windows.
class PlatformLauncherWriter : public LauncherWriter {
public:
    QString Write(LauncherPlace place, const QString& executable) override;
};

// The folder that `place` stands for, for the current user (not created here).
QString LauncherFolder(LauncherPlace place);

// The file name of the launcher, the same in every folder.
QString LauncherFileName();

// A freedesktop desktop entry that starts `executable` with no arguments.
QString DesktopEntryText(const QString& executable, const QString& icon);

// `argument` quoted as an Exec key's argument: in double quotes, with ", `, $ and \ escaped,
// and then with the string-value escape of backslashes.
QString QuoteExecArgument(const QString& argument);

}  // namespace nanakamado::desktop
