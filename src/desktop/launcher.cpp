#include "desktop/launcher.h"

#include <QString>


namespace nanakamado::desktop {

QString LauncherFileName() {
#ifdef Q_OS_WIN
    return QStringLiteral("ナナカマド.lnk");
#else
    return QStringLiteral("ナナカマド.desktop");
#endif
}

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
    QString escaped;
    for (const QChar c : quoted) {
        switch (c.unicode()) {
            case u'\\': escaped += QStringLiteral("\\\\"); break;
            case u'\n': escaped += QStringLiteral("\\n"); break;
            case u'\t': escaped += QStringLiteral("\\t"); break;
            case u'\r': escaped += QStringLiteral("\\r"); break;
            default: escaped += c; break;
        }
    }
    return escaped;
}

QString DesktopEntryText(const QString& executable, const QString& icon) {
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=ナナカマド\n"
               "Comment=Katakana name generator\n"
               "Comment[ja]=カタカナの名前を作る\n"
               "Exec=%1\n"
               "Icon=%2\n"
               "Terminal=false\n")
        .arg(QuoteExecArgument(executable), icon);
}

}  // namespace nanakamado::desktop
