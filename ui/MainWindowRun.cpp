/*
 * Makes the window inside a handler and enters the event loop only when one came back, otherwise
 * returning EXIT_FAILURE.
 */
#include "ui/MainWindowRun.h"

#include "ui/ErrorBox.h"

#include <QApplication>

#include <cstdlib>

namespace brikon {

int RunMainWindow(const MainWindowMaker& makeWindow) {
    std::unique_ptr<QWidget> window;
    RunHandler(nullptr, [&] { window = makeWindow(); });
    if (!window) {
        return EXIT_FAILURE;
    }
    window->show();
    return QApplication::exec();
}

}  // namespace brikon
