/*
 * Names the launcher file and builds the text of a freedesktop desktop entry. DesktopEntryText
 * refuses unsafe paths first, then quotes and escapes the executable but only escapes the icon.
 * UnsafeLauncherPath marks characters by the same test that refused the path.
 */
#include "desktop/launcher.h"

#include <QString>
#include <algorithm>

namespace nanakamado::desktop {

QString LauncherFileName() {
#ifdef Q_OS_WIN
    return QStringLiteral("ナナカマド.Lnk");
#else
    return QStringLiteral("ナナカマド.desktop");
#endif
}

namespace {

bool Unsafe(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::ReplacementCharacter;
}

void RequireSafe(const QString& path) {
    if (std::any_of(path.begin(), path.end(), Unsafe)) throw UnsafeLauncherPath(path);
}

}  // namespace

QString UnsafeLauncherPath::Shown() const {
    QString shown;
    for (const QChar c : path_) {
        if (Unsafe(c)) {
            // At least two digits: a line break gives \x0A, while U+FFFD keeps its four as \xFFFD.
            shown += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        } else {
            shown += c;
        }
    }
    return shown;
}

QString EscapeStringValue(const QString& value) {
    QString escaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        switch (value[i].unicode()) {
            case u'\\': escaped += QStringLiteral("\\\\"); break;
            case u'\n': escaped += QStringLiteral("\\n"); break;
            case u'\t': escaped += QStringLiteral("\\t"); break;
            case u'\r': escaped += QStringLiteral("\\r"); break;
            // Only a leading space is escaped; an Exec value starts with its quote, so its spaces
            // stay as they are.
            case u' ': escaped += i == 0 ? QStringLiteral("\\s") : QStringLiteral(" "); break;
            default: escaped += value[i]; break;
        }
    }
    return escaped;
}

// A reader undoes the string escapes first and the quoting second, so a $ is written \\$ and one
// backslash becomes four.
QString QuoteExecArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
            quoted += c;
        } else if (c == u'%') {
            quoted += QStringLiteral("%%");  // a lone % would start a field code
        } else {
            quoted += c;
        }
    }
    quoted += u'"';
    // The string-value escapes apply on top of the quoting.
    return EscapeStringValue(quoted);
}

QString DesktopEntryText(const QString& executable, const QString& icon) {
    RequireSafe(executable);
    RequireSafe(icon);
    // Both values go in with one arg call: chained calls would take a %2 inside the executable's
    // path for the icon's place.
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=ナナカマド\n"
               "Comment=Katakana name generator\n"
               "Comment[ja]=カタカナの名前を作る\n"
               "Exec=%1\n"
               "Icon=%2\n"
               "Terminal=false\n")
        .arg(QuoteExecArgument(executable), EscapeStringValue(icon));
}

}  // namespace nanakamado::desktop
