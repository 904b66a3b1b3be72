// The installed faces as the tests name them, the same in every locale the tests run in.
#pragma once

#include <QFont>
#include <QLocale>
#include <QRawFont>
#include <QString>
#include <cstring>

namespace nanakamado::testing {

// The name Qt lists an installed face under: its Japanese name under a Japanese locale, where the
// face's file has one (IPAゴシック), else its English name.
inline QString ListedName(const char* english, const char* japanese) {
    return QString::fromUtf8(QLocale::system().language() == QLocale::Japanese ? japanese : english);
}

// The IPA faces that setup installs, by their English names, as Qt lists them here.
inline QString ListedIpaFace(const char* english) {
    const struct {
        const char* english;
        const char* japanese;
    } faces[] = {
        {"IPAGothic", "IPAゴシック"},
        {"IPAPGothic", "IPA Pゴシック"},
        {"IPAMincho", "IPA明朝"},
        {"IPAPMincho", "IPA P明朝"},
    };
    for (const auto& face : faces) {
        if (std::strcmp(face.english, english) == 0) return ListedName(face.english, face.japanese);
    }
    return QString::fromUtf8(english);
}

// The face a font renders in, as Qt names it, for a failure message.
inline QString RenderedFace(const QFont& font) {
    return QRawFont::fromFont(font).familyName();
}

// Whether font renders in the installed IPA face of that English name: the same font file (its
// header table, which holds the file's checksum and dates) as the face Qt lists under its name.
inline bool RendersIn(const QFont& font, const char* english) {
    const QByteArray shown = QRawFont::fromFont(font).fontTable("head");
    return !shown.isEmpty() && shown == QRawFont::fromFont(QFont(ListedIpaFace(english))).fontTable("head");
}

}  // namespace nanakamado::testing
