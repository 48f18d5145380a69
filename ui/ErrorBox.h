#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace brikon {

// The program's title: its file name without folder and without everything
// from the first dot on, the first character kept, the rest in lower case.
QString ApplicationTitle(const QString& programFilePath);
QString ApplicationTitle();

// The error box appends a full stop unless the text already ends in one or in
// a character whose code is not above it (a blank, a digit below '/', ...).
QString WithFullStop(const QString& message);

// The default error box: the message as plain text, the application title as
// caption, the critical icon and one OK button.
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
