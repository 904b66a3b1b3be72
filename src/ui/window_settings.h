// The settings file and the main window: where the file lives, and how its placement, options and
// pane fonts map onto the window's geometry, state, record and panes.
#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <vector>

#include "settings/settings_file.h"

class QWidget;

namespace nanakamado::ui {

// The executable's path with its last extension replaced by ".ini"; in configFolder under the
// same name when the executable's folder cannot be written (an installed program).
QString SettingsFilePath(const QString& executable, bool folderWritable, const QString& configFolder);
// The same for the running program, with the user's configuration folder.
QString DefaultSettingsFilePath();

// The PROGRAM section's values for the running program.
ProgramInfo RunningProgramInfo();

// What the settings file reads into and writes from.
struct SettingsTarget {
    QWidget* window = nullptr;
    AppSettings* options = nullptr;
    std::array<QWidget*, 3> panes{};  // input, word and result pane
    WindowPlacement* kept = nullptr;  // the placement values without a Qt counterpart, as last read
    // The stored frame while it waits to be placed (the frame is not known yet, or the window has
    // been maximised or minimised since the start): written back as it was read.
    const QRect* unplacedFrame = nullptr;
};

// The stored frame rectangle as the window takes it. Every value is checked as it is read: a
// rectangle of a sane size (not empty, no larger than all the screens together) that lies on
// some screen stands; one that lies on no screen is centred on the primary screen, keeping its
// size; one of no sane size takes the designed size, centred there.
QRect PlacedFrame(const WindowPlacement& stored, QSize designed);

struct LoadedSettings {
    QRect storedFrame;  // for PlaceFrame; empty when the file holds none
    // Why the file could not be read (it is no regular file, it is too large, it may not be
    // read), or empty. Such a file counts as a first run and is not written at close either.
    QString unreadable;
};

// Reads the file (a missing or unreadable one gives the defaults) and applies it to the window,
// which is not shown yet: its normal rectangle, its state, the options and the pane fonts. The
// frame's corner goes where it was stored; its size is right only once the frame is known.
LoadedSettings LoadSettings(const QString& path, const SettingsTarget& target);

// What the user is told, once, about a settings file that could not be read.
QString UnreadableSettingsNotice(const QString& path, const QString& reason);
// Once the window manager has framed the normal window, gives it the stored frame; false while
// the frame is unknown or the window is maximised or minimised.
bool PlaceFrame(QWidget* window, const QRect& frame);
// Writes the file; throws FileError, the file then being as it was. Returns the values the file
// could not hold, which were left out.
std::vector<UnstoredValue> SaveSettings(const QString& path, const SettingsTarget& target);

// What the user is told when a close has left values out: which, and that their defaults come
// back; empty when nothing the next run reads was left out.
QString UnstoredValuesNotice(const std::vector<UnstoredValue>& unstored);

}  // namespace nanakamado::ui
