#pragma once

#include "tests/support/EngineState.h"
#include "tests/support/ScriptedScheduler.h"
#include "window/MainFormUnit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

namespace brikon::test {

// A seed that every reseed returns, so every piece of the game has one type.
std::uint32_t SeedForEveryPiece(std::uint8_t type);

// The real main window, with a fixed seed and ticks under the test's control.
class FormTest : public ::testing::Test {
protected:
    explicit FormTest(std::uint32_t seed = 12345u) : Seed(seed) {}

    void SetUp() override {
        auto scheduler = std::make_unique<ScriptedScheduler>();
        Scheduler = scheduler.get();
        Form = std::make_unique<TForm1>(
            nullptr, [this] { return Seed; }, std::move(scheduler));
    }

    template <typename Widget>
    Widget* Child(const char* name) const {
        auto* widget = Form->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The game's state, to read or to arrange a position.
    GameState& S() { return StateOf(*Form); }
    const GameState& S() const { return Form->CurrentState(); }

    QString Text(const char* labelName) const { return Child<QLabel>(labelName)->text(); }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Form.get(), key, modifiers);
    }
    void Click(const char* buttonName) { QTest::mouseClick(Child<QPushButton>(buttonName), Qt::LeftButton); }

    // Ticks until the current piece is replaced (or the game ends); false if
    // that takes more ticks than any piece can fall.
    bool TickUntilNextPiece();

    std::uint32_t Seed{0};
    ScriptedScheduler* Scheduler{nullptr};
    std::unique_ptr<TForm1> Form{};
};

}  // namespace brikon::test
