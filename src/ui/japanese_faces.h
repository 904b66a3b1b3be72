// The Japanese faces of Windows, which settings files written there name, rendered in an
// installed face of the same kind: gothic in a Japanese sans, mincho in a Japanese serif, and
// proportional where the Windows face is. The names themselves are kept wherever they are stored.
#pragma once

#include <QStringList>

namespace nanakamado::ui {

// The Windows faces under the names a Japanese Windows lists them (ＭＳ ゴシック, メイリオ …), each
// only where an installed face of its kind can render it: what the font chooser offers besides
// the installed faces.
QStringList ListedWindowsFaces();

// Makes every Windows face of the table render through its installed faces (QFont substitutions).
void InstallFontSubstitutions();

// Gives the application's font, which Qt's own dialogs take, a face whose Latin letters are
// proportional where the system's is not: under a Japanese locale the default sans is a gothic
// of fixed width (IPAGothic), and the proportional gothic of its kind takes its place, before
// it. A proportional face the user's desktop chose is left alone.
void UseProportionalApplicationFace();

}  // namespace nanakamado::ui
