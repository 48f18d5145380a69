/*
 * Makes a real key handler throw and checks that the error ends in one message box, after which
 * the same key starts a game in the same window.
 */
#include "tests/support/ModalWatcher.h"
#include "tests/window/FormFixture.h"
#include "ui/ErrorBox.h"

#include <QMessageBox>

#include <stdexcept>

namespace brikon::test {
namespace {

// A clock that fails once the game has started up, so the next reseed throws
// inside a real key handler.
class FailingClock : public FormTest {
protected:
    void SetUp() override {
        auto scheduler = std::make_unique<ScriptedScheduler>();
        // The raw pointer is taken before the move below empties the unique_ptr.
        Scheduler = scheduler.get();
        Form = std::make_unique<TForm1>(
            nullptr,
            [this]() -> std::uint32_t {
                // Read at each call, so a test can switch the failure on and off after the form is
                // built.
                if (Fail) {
                    throw std::runtime_error("The clock cannot be read");
                }
                return 1u;
            },
            std::move(scheduler));
    }
    bool Fail{false};
};

TEST_F(FailingClock, AnErrorInAHandlerShowsTheErrorBoxAndTheWindowGoesOn) {
    Fail = true;
    // Has to exist before the key press, because a modal box holds up the handler until something
    // closes it.
    ModalWatcher boxes(ModalWatcher::Answers::EveryModal);
    Press(Qt::Key_Return);
    EXPECT_EQ(boxes.Closed(), 1);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].Title, ApplicationTitle());
    EXPECT_EQ(boxes.Seen()[0].Text, "The clock cannot be read.");
    EXPECT_EQ(boxes.Seen()[0].Icon, QMessageBox::Critical);

    Fail = false;
    Press(Qt::Key_Return);
    EXPECT_TRUE(S().Playing);
    EXPECT_EQ(S().PieceY, 0);
}

}  // namespace
}  // namespace brikon::test
