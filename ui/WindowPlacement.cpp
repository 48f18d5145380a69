/*
 * Works out where a window's outer rectangle goes and turns that into the client position Qt
 * takes. CentreOnScreen finds the frame first, since the centred size must include it.
 */
#include "ui/WindowPlacement.h"

#include "ui/FrameExtents.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace brikon {

QPoint CentredTopLeft(const QRect& desktop, const QSize& outerSize) {
    // Each size is halved on its own: 1000 and 301 give 500 - 150 = 350, where halving the
    // difference gives 349.
    const int left = desktop.left() + desktop.width() / 2 - outerSize.width() / 2;
    const int top = desktop.top() + desktop.height() / 2 - outerSize.height() / 2;
    return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}

QPoint OwnerCentredPosition(const QRect& ownerFrame, const QSize& dialogFrame, const QRect& desktop) {
    const int left = ownerFrame.left() + (ownerFrame.width() - dialogFrame.width()) / 2;
    const int top = ownerFrame.top() + (ownerFrame.height() - dialogFrame.height()) / 2;
    return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}

QMargins FrameOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
            outer.bottom() - client.bottom()};
}

// The existing frame is tried first because asking the window manager can wait up to half a
// second.
QMargins ExpectedFrame(QWidget& window, const QMargins& guess) {
    if (const QMargins known = FrameOf(window); !known.isNull()) {
        return known;
    }
    return AnnouncedFrameExtents(window).value_or(guess);
}

void CentreOnScreen(QWidget& window, const QWidget* owner) {
    const QScreen& screen = *(owner != nullptr ? owner->window()->screen() : window.screen());
    const QMargins frame = ExpectedFrame(window, owner != nullptr ? FrameOf(*owner->window()) : QMargins());
    // The clamp uses the whole virtual desktop, so negative coordinates on a monitor left of the
    // primary one survive.
    PlaceFrame(window,
               OwnerCentredPosition(screen.availableGeometry(), window.size().grownBy(frame), screen.virtualGeometry()),
               frame);
}

void PlaceFrame(QWidget& window, const QPoint& frameTopLeft, const QMargins& frame) {
    window.setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), window.size()));
}

}  // namespace brikon
