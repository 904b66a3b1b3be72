// Where the files that ship with the program are found: beside the executable when it runs from
// its build folder (the build copies them there), else in the installed tree relative to it.
#pragma once

#include <QString>
#include <QStringList>

namespace nanakamado::desktop {

// The help page's candidate paths, in the order they are tried: "<base>.html" beside the
// executable, then in the installed documentation folder; on Windows "<base>.chm", then
// "<base>.html", beside the executable.
QStringList HelpPageCandidates(const QString& executable);

// The icon for a launcher: the SVG beside the executable or in the installed icon theme, as an
// absolute path; else the theme's icon name.
QString IconFor(const QString& executable);

}  // namespace nanakamado::desktop
