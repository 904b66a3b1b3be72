/*
 * Paints one picture at seven sizes and gathers the pixmaps into a single icon, so a small icon is
 * drawn afresh instead of being shrunk from a large one. The shapes are written once in 64-unit
 * coordinates, and the painter's scale fits them to each pixmap.
 */
#include "app/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace nanakamado::app {
namespace {

QPixmap Draw(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    // A pinnate leaf: five leaflets along a stalk.
    p.setPen(QPen(QColor(0x2E, 0x6B, 0x2E), 2));
    p.drawLine(QPointF(10, 10), QPointF(34, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4C, 0x9A, 0x3C));
    for (int i = 0; i < 3; ++i) {
        const QPointF at(14 + i * 7.0, 13 + i * 5.8);
        p.save();
        p.translate(at);
        p.rotate(-50);
        p.drawEllipse(QRectF(-3, -11, 6, 11));
        // Turns add up: -50 and 100 leave +50, the mirror of the first ellipse. The save and
        // restore keep each pass's shift and turn out of the next.
        p.rotate(100);
        p.drawEllipse(QRectF(-3, -11, 6, 11));
        p.restore();
    }

    // The berries.
    const QPointF berries[] = {{30, 40}, {42, 36}, {38, 48}, {50, 46}, {26, 52}, {46, 56}, {34, 58}};
    for (const QPointF& b : berries) {
        QRadialGradient shade(b - QPointF(2, 2), 8);
        shade.setColorAt(0, QColor(0xFF, 0x6A, 0x3D));
        shade.setColorAt(1, QColor(0xC0, 0x1E, 0x12));
        p.setBrush(shade);
        p.setPen(QPen(QColor(0x80, 0x10, 0x08), 1));
        p.drawEllipse(b, 6.5, 6.5);
    }
    return pixmap;
}

}  // namespace

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(Draw(size));
    return icon;
}

}  // namespace nanakamado::app
