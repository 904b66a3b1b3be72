#include "desktop/install_paths.h"

#include <QDir>
#include <QFileInfo>

namespace nanakamado::desktop {
namespace {

// Relative to the folder of the executable; set by the build from the install layout.
constexpr char kDocFolder[] = NANAKAMADO_BIN_TO_DOC;
constexpr char kIconFile[] = NANAKAMADO_BIN_TO_ICON;

QString Resolve(const QString& folder, const QString& relative) {
    return QDir::cleanPath(folder + u'/' + relative);
}

}  // namespace

QStringList HelpPageCandidates(const QString& executable) {
    const QFileInfo info(executable);
    const QString name = info.completeBaseName() + QStringLiteral(".html");
    const QString folder = info.absolutePath();
#ifdef Q_OS_WIN
    // A compiled help file of the program's name beside it, as Windows programs have; else the
    // page that ships beside it.
    return {Resolve(folder, info.completeBaseName() + QStringLiteral(".chm")), Resolve(folder, name)};
#else
    QStringList candidates{Resolve(folder, name), Resolve(folder, QString::fromUtf8(kDocFolder) + u'/' + name)};
    // A renamed executable still finds the page installed under the program's own name.
    const QString installed = Resolve(folder, QString::fromUtf8(kDocFolder) + QStringLiteral("/nanakamado.html"));
    if (!candidates.contains(installed)) candidates.append(installed);
    return candidates;
#endif
}

QString IconFor(const QString& executable) {
    const QString folder = QFileInfo(executable).absolutePath();
    for (const QString& path :
         {Resolve(folder, QStringLiteral("nanakamado.svg")), Resolve(folder, QString::fromUtf8(kIconFile))}) {
        if (QFileInfo(path).isFile()) return path;
    }
    return QStringLiteral("nanakamado");
}

}  // namespace nanakamado::desktop
