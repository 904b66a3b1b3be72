// The Japanese faces of Windows, which settings files written there name, rendered in an
// installed face of the same kind: gothic in a Japanese sans, mincho in a Japanese serif, and
// proportional where the Windows face is. The names themselves are kept wherever they are stored.
#pragma once

#include <QStringList>

namespace nanakamado::ui {

// The installed faces tried, in order, for a Windows face; empty for a face the table does not know.
QStringList InstalledFacesFor(const QString& windowsFace);

// Makes every Windows face of the table render through its installed faces (QFont substitutions).
void InstallFontSubstitutions();

}  // namespace nanakamado::ui
