#pragma once

#include <QIcon>

namespace nanakamado::app {

// The application icon, drawn in code: a cluster of rowan berries under a leaf.
QIcon ApplicationIcon();

}  // namespace nanakamado::app
