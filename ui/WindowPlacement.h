#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace brikon {

// Centred on the desktop (the rectangle around all monitors), by the window's
// outer size, but never left of or above the desktop's edge.
QPoint CentredTopLeft(const QRect& desktop, const QSize& outerSize);

// Where a window of outer size `dialogFrame` goes when centred over a window whose
// outer rectangle is `ownerFrame`: truncating division, then kept right of and
// below the desktop's left and top edges (never clamped on the right or bottom).
QPoint OwnerCentredPosition(const QRect& ownerFrame, const QSize& dialogFrame, const QRect& desktop);

}  // namespace brikon
