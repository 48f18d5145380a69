#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace brikon {

// The title of this program (errorbox/ErrorBoxText.h), from its own file name.
QString ApplicationTitle();

// The default error box: the message as plain text with its full stop
// (errorbox/ErrorBoxText.h), the application title as caption, the critical
// icon and one OK button.
void ShowDefaultErrorBox(QWidget* parent, const QString& message);

// Every Qt slot runs its body through this: an exception must never reach Qt's
// event loop, and the player sees what went wrong while the window stays usable.
template <typename Handler>
void RunHandler(QWidget* parent, Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowDefaultErrorBox(parent, QString::fromUtf8(error.what()));
    } catch (...) {
        ShowDefaultErrorBox(parent, QStringLiteral("Unknown error"));
    }
}

}  // namespace brikon
