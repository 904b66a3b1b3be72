#include "ui/japanese_faces.h"

#include <QFont>

namespace nanakamado::ui {
namespace {

enum class Kind { Gothic, ProportionalGothic, Mincho, ProportionalMincho };

struct WindowsFace {
    const char* name;  // UTF-8, as Windows names it (full-width letters included)
    Kind kind;
};

// Each face by its Japanese and its English name; the UI and the newer faces are proportional.
constexpr WindowsFace kWindowsFaces[] = {
    {"ＭＳ ゴシック", Kind::Gothic},
    {"MS Gothic", Kind::Gothic},
    {"ＭＳ Ｐゴシック", Kind::ProportionalGothic},
    {"MS PGothic", Kind::ProportionalGothic},
    {"ＭＳ ＵＩ Gothic", Kind::ProportionalGothic},
    {"MS UI Gothic", Kind::ProportionalGothic},
    {"ＭＳ 明朝", Kind::Mincho},
    {"MS Mincho", Kind::Mincho},
    {"ＭＳ Ｐ明朝", Kind::ProportionalMincho},
    {"MS PMincho", Kind::ProportionalMincho},
    {"メイリオ", Kind::ProportionalGothic},
    {"Meiryo", Kind::ProportionalGothic},
    {"Meiryo UI", Kind::ProportionalGothic},
    {"游ゴシック", Kind::ProportionalGothic},
    {"游ゴシック体", Kind::ProportionalGothic},
    {"Yu Gothic", Kind::ProportionalGothic},
    {"Yu Gothic UI", Kind::ProportionalGothic},
    {"Yu Gothic Medium", Kind::ProportionalGothic},
    {"游明朝", Kind::ProportionalMincho},
    {"游明朝体", Kind::ProportionalMincho},
    {"Yu Mincho", Kind::ProportionalMincho},
    {"BIZ UDゴシック", Kind::Gothic},
    {"BIZ UDGothic", Kind::Gothic},
    {"BIZ UDPゴシック", Kind::ProportionalGothic},
    {"BIZ UDPGothic", Kind::ProportionalGothic},
    {"BIZ UD明朝", Kind::Mincho},
    {"BIZ UDMincho", Kind::Mincho},
    {"BIZ UDP明朝", Kind::ProportionalMincho},
    {"BIZ UDPMincho", Kind::ProportionalMincho},
};

// Installed faces of each kind, best first: the IPA fonts that setup installs, then other
// Japanese faces that Debian packages.
QStringList FacesOf(Kind kind) {
    switch (kind) {
        case Kind::Gothic:
            return {QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                    QStringLiteral("TakaoGothic"), QStringLiteral("VL Gothic")};
        case Kind::ProportionalGothic:
            return {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"),
                    QStringLiteral("TakaoPGothic"), QStringLiteral("VL PGothic")};
        case Kind::Mincho:
            return {QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP"),
                    QStringLiteral("TakaoMincho")};
        case Kind::ProportionalMincho:
            return {QStringLiteral("IPAPMincho"), QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP"),
                    QStringLiteral("TakaoPMincho")};
    }
    return {};
}

}  // namespace

QStringList InstalledFacesFor(const QString& windowsFace) {
    for (const WindowsFace& face : kWindowsFaces) {
        if (QString::fromUtf8(face.name).compare(windowsFace, Qt::CaseInsensitive) == 0) return FacesOf(face.kind);
    }
    return {};
}

void InstallFontSubstitutions() {
    for (const WindowsFace& face : kWindowsFaces) {
        const QString name = QString::fromUtf8(face.name);
        QFont::insertSubstitutions(name, FacesOf(face.kind));
    }
}

}  // namespace nanakamado::ui
