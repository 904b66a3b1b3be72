/*
 * Gathers seven square PNG resources into one QIcon, which picks a size per request.
 */
#include "desktop/app_icon.h"

namespace nanakamado::desktop {

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/nanakamado-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace nanakamado::desktop
