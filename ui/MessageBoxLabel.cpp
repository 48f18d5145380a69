/*
 * Searches the box's children at any depth for the label's object name.
 */
#include "ui/MessageBoxLabel.h"

#include <QLabel>
#include <QMessageBox>

namespace brikon {

QLabel* MessageBoxLabel(const QMessageBox& box) {
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

}  // namespace brikon
