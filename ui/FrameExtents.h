#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace brikon {

// The frame the window manager will put around `window`, in logical pixels,
// asked for before the window is first mapped (_NET_REQUEST_FRAME_EXTENTS).
// Empty when the window system cannot say: not X11, a window manager that
// does not answer, or no answer in time.
std::optional<QMargins> AnnouncedFrameExtents(QWidget& window);

}  // namespace brikon
