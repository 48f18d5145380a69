/*
 * Checks that RunMainWindow turns a failure to build the window into one critical box and
 * EXIT_FAILURE, and otherwise shows the window and returns EXIT_SUCCESS once it is closed.
 */
#include "tests/support/ModalWatcher.h"
#include "ui/ErrorBox.h"
#include "ui/MainWindowRun.h"

#include <QTimer>

#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

namespace brikon::test {
namespace {

TEST(RunMainWindow, AnErrorWhileTheWindowIsMadeIsShownAndEndsTheProgram) {
    ModalWatcher boxes;
    const int status = RunMainWindow([]() -> std::unique_ptr<QWidget> {
        throw std::runtime_error("The picture :/tile-3.png is missing from the program");
    });
    EXPECT_EQ(status, EXIT_FAILURE);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].Title, ApplicationTitle());
    // The thrown text has no full stop at its end; the box is expected to show one.
    EXPECT_EQ(boxes.Seen()[0].Text, "The picture :/tile-3.png is missing from the program.");
    EXPECT_EQ(boxes.Seen()[0].Icon, QMessageBox::Critical);
}

TEST(RunMainWindow, ShowsTheWindowAndEndsWhenItIsClosed) {
    ModalWatcher boxes;
    bool shown = false;
    const int status = RunMainWindow([&] {
        auto window = std::make_unique<QWidget>();
        // The timer fires only once the event loop turns, after the window has been handed back.
        // With the window as its context object, it cannot fire on a destroyed one.
        QTimer::singleShot(0, window.get(), [&shown, window = window.get()] {
            shown = window->isVisible();
            window->close();
        });
        return window;
    });
    EXPECT_EQ(status, EXIT_SUCCESS);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(boxes.Seen().empty());
}

}  // namespace
}  // namespace brikon::test
