#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace brikon {

// Centred on the desktop (the rectangle around all monitors), by the window's
// outer size, but never left of or above the desktop's edge.
QPoint CentredTopLeft(const QRect& desktop, const QSize& outerSize);

}  // namespace brikon
