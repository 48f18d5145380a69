#pragma once

class QLabel;
class QMessageBox;

namespace brikon {

// The label that shows a message box's text. Qt gives no accessor for it, only the object name
// "qt_msgbox_label", which is not part of its interface: this is the one place that relies on it.
// Null when a Qt version names it otherwise.
QLabel* MessageBoxLabel(const QMessageBox& box);

}  // namespace brikon
