#include "ui/WindowPlacement.h"

#include <algorithm>

namespace brikon {

QPoint CentredTopLeft(const QRect& desktop, const QSize& outerSize) {
    const int left = desktop.left() + desktop.width() / 2 - outerSize.width() / 2;
    const int top = desktop.top() + desktop.height() / 2 - outerSize.height() / 2;
    return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}

QPoint OwnerCentredPosition(const QRect& ownerFrame, const QSize& dialogFrame, const QRect& desktop) {
    const int left = ownerFrame.left() + (ownerFrame.width() - dialogFrame.width()) / 2;
    const int top = ownerFrame.top() + (ownerFrame.height() - dialogFrame.height()) / 2;
    return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}

}  // namespace brikon
