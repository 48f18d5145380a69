#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace brikon {

// Centred on the desktop (the rectangle around all monitors), by the window's
// outer size, but never left of or above the desktop's edge.
QPoint CentredTopLeft(const QRect& desktop, const QSize& outerSize);

// Where a window of outer size `dialogFrame` goes when centred over a window whose
// outer rectangle is `ownerFrame`: truncating division, then kept right of and
// below the desktop's left and top edges (never clamped on the right or bottom).
QPoint OwnerCentredPosition(const QRect& ownerFrame, const QSize& dialogFrame, const QRect& desktop);

// The frame around a window that is about to be shown: the one it already has,
// else the one the window manager announces, else `guess`.
QMargins ExpectedFrame(QWidget& window, const QMargins& guess);

// The frame of a window that is on show; empty when it has none (yet).
QMargins FrameOf(const QWidget& window);

// Centres a window that is being shown, frame included, on the available area of its owner's
// screen (its own screen without an owner), as the platform's message boxes stand. Where the window
// manager has not framed it yet, the frame is the one it announces, else the owner's.
void CentreOnScreen(QWidget& window, const QWidget* owner);

// Puts the window's outer top-left corner, frame included, at `frameTopLeft`.
// Qt hands the client's position to the window manager with static gravity, so
// the client stays where it is asked to be and the frame is drawn around it.
void PlaceFrame(QWidget& window, const QPoint& frameTopLeft, const QMargins& frame);

}  // namespace brikon
