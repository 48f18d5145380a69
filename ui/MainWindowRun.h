#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace brikon {

using MainWindowMaker = std::function<std::unique_ptr<QWidget>()>;

// Makes the main window, shows it and runs the event loop until the window is closed. An error
// while the window is made (a picture that does not load) reaches the player in the default
// error box, and the program ends with a failure status instead of aborting.
int RunMainWindow(const MainWindowMaker& makeWindow);

}  // namespace brikon
