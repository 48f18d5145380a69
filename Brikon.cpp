/*
 * Checks for a display, builds the Qt application, then exits with the main window run's result.
 */
#include "ui/DisplayCheck.h"
#include "ui/MainWindowRun.h"
#include "window/MainFormUnit.h"

#include <QApplication>

#include <cstdio>
#include <optional>

int main(int argc, char* argv[]) {
    if (!brikon::DisplayAvailable()) {
        std::fputs(brikon::NoDisplayMessage, stderr);
        return 1;
    }
    // Optional, so it can be built inside the guard's short scope yet live until main returns.
    std::optional<QApplication> application;
    {
        const brikon::DisplayOpeningGuard opening;
        application.emplace(argc, argv);
    }
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.brikon.Brikon"));
    return brikon::RunMainWindow([] { return std::make_unique<brikon::TForm1>(); });
}
