#include "ui/japanese_faces.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>

namespace nanakamado::ui {
namespace {

enum class Kind { Gothic, ProportionalGothic, Mincho, ProportionalMincho };

struct WindowsFace {
    const char* name;  // UTF-8, as Windows names it (full-width letters included)
    Kind kind;
    bool listed;  // the name a Japanese Windows lists the face under; the others are aliases
};

// Each face by its Japanese and its English name; the UI and the newer faces are proportional.
constexpr WindowsFace kWindowsFaces[] = {
    {"ＭＳ ゴシック", Kind::Gothic, true},
    {"MS Gothic", Kind::Gothic, false},
    {"ＭＳ Ｐゴシック", Kind::ProportionalGothic, true},
    {"MS PGothic", Kind::ProportionalGothic, false},
    {"ＭＳ ＵＩ Gothic", Kind::ProportionalGothic, true},
    {"MS UI Gothic", Kind::ProportionalGothic, false},
    {"ＭＳ 明朝", Kind::Mincho, true},
    {"MS Mincho", Kind::Mincho, false},
    {"ＭＳ Ｐ明朝", Kind::ProportionalMincho, true},
    {"MS PMincho", Kind::ProportionalMincho, false},
    {"メイリオ", Kind::ProportionalGothic, true},
    {"Meiryo", Kind::ProportionalGothic, false},
    {"Meiryo UI", Kind::ProportionalGothic, true},
    {"游ゴシック", Kind::ProportionalGothic, true},
    {"游ゴシック体", Kind::ProportionalGothic, false},
    {"Yu Gothic", Kind::ProportionalGothic, false},
    {"Yu Gothic UI", Kind::ProportionalGothic, true},
    {"Yu Gothic Medium", Kind::ProportionalGothic, false},
    {"游明朝", Kind::ProportionalMincho, true},
    {"游明朝体", Kind::ProportionalMincho, false},
    {"Yu Mincho", Kind::ProportionalMincho, false},
    {"BIZ UDゴシック", Kind::Gothic, true},
    {"BIZ UDGothic", Kind::Gothic, false},
    {"BIZ UDPゴシック", Kind::ProportionalGothic, true},
    {"BIZ UDPGothic", Kind::ProportionalGothic, false},
    {"BIZ UD明朝", Kind::Mincho, true},
    {"BIZ UDMincho", Kind::Mincho, false},
    {"BIZ UDP明朝", Kind::ProportionalMincho, true},
    {"BIZ UDPMincho", Kind::ProportionalMincho, false},
};

// Installed faces of each kind, best first: the IPA fonts that setup installs, then other
// Japanese faces that Debian packages.
QStringList FacesOf(Kind kind) {
    switch (kind) {
        case Kind::Gothic:
            return {QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                    QStringLiteral("TakaoGothic"), QStringLiteral("VL Gothic")};
        case Kind::ProportionalGothic:
            // IPAexGothic appears under both gothic kinds, as IPAexMincho does under both mincho
            // kinds. With IPAexGothic as the only candidate installed, both ＭＳ ゴシック and ＭＳ Ｐゴシック
            // are therefore listed.
            return {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"),
                    QStringLiteral("TakaoPGothic"), QStringLiteral("VL PGothic")};
        case Kind::Mincho:
            return {QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP"),
                    QStringLiteral("TakaoMincho")};
        case Kind::ProportionalMincho:
            return {QStringLiteral("IPAPMincho"), QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP"),
                    QStringLiteral("TakaoPMincho")};
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return {};
}

// The family names that a face's file gives itself, in every language it names it in (its 'name'
// table: family and typographic family, in UTF-16 for Windows, in ASCII for the Mac).
QStringList FamilyNamesInFile(const QRawFont& font) {
    const QByteArray table = font.fontTable("name");
    const auto word = [&](qsizetype at) {
        return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : quint16{0};
    };
    QStringList names;
    const int count = word(2);
    const qsizetype strings = word(4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * qsizetype{i};
        const quint16 platform = word(record);
        const quint16 nameId = word(record + 6);
        const qsizetype length = word(record + 8);
        const qsizetype at = strings + word(record + 10);
        if ((nameId != 1 && nameId != 16) || at + length > table.size()) continue;
        if (platform == 0 || platform == 3) {
            QString name;
            for (qsizetype c = 0; c + 1 < length; c += 2) name.append(QChar(word(at + c)));
            names.append(name);
        } else if (platform == 1) {
            names.append(QString::fromLatin1(table.constData() + at, length));
        }
    }
    return names;
}

// Whether a face of this name is installed. Qt lists a family in the system's language only
// (IPAGothic as IPAゴシック under ja_JP), and a font of a name it lacks renders in the face that
// fontconfig finds for it, which names itself so in its file when it is that face.
bool Installed(const QString& face) {
    return FamilyNamesInFile(QRawFont::fromFont(QFont(face))).contains(face, Qt::CaseInsensitive);
}

}  // namespace

QStringList ListedWindowsFaces() {
    QStringList listed;
    for (const WindowsFace& face : kWindowsFaces) {
        if (!face.listed) continue;
        const QStringList renderedIn = FacesOf(face.kind);
        if (std::any_of(renderedIn.cbegin(), renderedIn.cend(), Installed)) listed.append(QString::fromUtf8(face.name));
    }
    return listed;
}

void UseProportionalApplicationFace() {
    QFont font = QGuiApplication::font();
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(QLatin1Char('i')) != metrics.horizontalAdvance(QLatin1Char('M'))) return;
    QStringList families = FacesOf(Kind::ProportionalGothic);
    families.append(font.families());
    font.setFamilies(families);
    QGuiApplication::setFont(font);
}

void InstallFontSubstitutions() {
    for (const WindowsFace& face : kWindowsFaces) {
        const QString name = QString::fromUtf8(face.name);
        // Aliases are registered too, so a font stored under either name resolves. Qt tries the
        // substitutes in the order given when the named family is missing, so the order in FacesOf
        // decides which one is used.
        QFont::insertSubstitutions(name, FacesOf(face.kind));
    }
}

}  // namespace nanakamado::ui
