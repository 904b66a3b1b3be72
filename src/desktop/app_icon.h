#pragma once

#include <QIcon>

namespace nanakamado::desktop {

// The application icon (rowan berries under a leaf): data/icons/nanakamado.svg, built into the
// program as the PNG sizes rendered from it.
QIcon ApplicationIcon();

}  // namespace nanakamado::desktop
