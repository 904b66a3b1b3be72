// Launchers (shortcuts) to this program in the user's desktop, autostart and application-menu
// folders, behind one small seam so the commands and their tests need not know the platform.
#pragma once

#include <QString>
#include <stdexcept>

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

// A freedesktop desktop entry that starts `executable` with no arguments. Every value goes
// through the format's escapes. Throws UnsafeLauncherPath when a path holds a character that a
// desktop entry cannot carry safely.
QString DesktopEntryText(const QString& executable, const QString& icon);

// `value` with the escapes of a desktop entry's string values: backslash, line break, tab, carriage
// return, and a leading space (which a reader would trim).
QString EscapeStringValue(const QString& value);

// `argument` quoted as an Exec key's argument: in double quotes, with ", `, $ and \ escaped,
// and then with the string-value escapes.
QString QuoteExecArgument(const QString& argument);

// A path with a control character (a line break among them) or one that was no valid text in
// the file system's encoding: desktop code may split or misread it, so no launcher is written.
class UnsafeLauncherPath : public std::runtime_error {
public:
    explicit UnsafeLauncherPath(QString path) : std::runtime_error("unsafe launcher path"), path_(std::move(path)) {}
    // The path with each unsafe character shown as its code ("\x0A").
    QString Shown() const;

private:
    QString path_;
};

}  // namespace nanakamado::desktop
