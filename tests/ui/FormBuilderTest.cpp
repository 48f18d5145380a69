/*
 * Builds one small form from a table of six controls and checks what comes out: the stacking and
 * tab order, the looks and state of the widgets, and the errors for wrong use. The tests share the
 * constant layout, but each builds it into widgets of its own. None of the forms is shown, so the
 * checks read properties rather than what is on the screen.
 */
#include "ui/FormBuilder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace brikon::test {
namespace {

using forms::ControlKind;
using forms::ControlLayout;

// Tab stops listed out of their order, a label over the form's colour and one
// that lets the form show through, an edit with a limit and a memo from a factory.
constexpr std::array Controls = {
    ControlLayout{
        .Name = "Later", .Kind = ControlKind::PushButton, .Bounds = {10, 60, 80, 25}, .Text = "Later", .TabOrder = 1},
    ControlLayout{.Name = "Filled",
                  .Kind = ControlKind::Label,
                  .Bounds = {10, 10, 1, 1},
                  .Text = "Filled",
                  .TextColour = 0x0000FF},
    ControlLayout{.Name = "Clear",
                  .Kind = ControlKind::Label,
                  .Bounds = {100, 10, 1, 1},
                  .Text = "Clear",
                  .TransparentBackground = true,
                  .HandCursor = true},
    ControlLayout{
        .Name = "Field", .Kind = ControlKind::Edit, .Bounds = {10, 30, 100, 21}, .TabOrder = 0, .MaxLength = 7},
    ControlLayout{.Name = "Notes", .Kind = ControlKind::Memo, .Bounds = {120, 30, 100, 50}, .TabOrder = 2},
    ControlLayout{
        .Name = "Hidden", .Kind = ControlKind::SpeedButton, .Bounds = {0, 0, 5, 5}, .Visible = false, .Enabled = false},
};

constexpr forms::FormLayout Form{
    .Name = "TestForm", .Caption = "Test", .Client = {240, 100}, .Colour = 0x102030, .Controls = Controls};

// The form becomes the memo's parent and so owns it.
const ControlFactories PlainMemo{
    .Memo = [](const ControlLayout&, QWidget& form) { return new QPlainTextEdit(&form); },
};

TEST(FormBuilder, StacksInTheTableOrderAndTabsInTheTabOrder) {
    QWidget form;
    const BuiltControls built = BuildForm(form, Form, PlainMemo);
    auto* field = built.Get<QLineEdit>("Field");
    auto* notes = built.Get<QPlainTextEdit>("Notes");
    auto* later = built.Get<QPushButton>("Later");
    // The focus chain runs through the memo's own scroll bars too: only the tab stops count.
    std::vector<QWidget*> stops;
    // The chain is a ring, so starting at the field fixes which stop comes first. Should a stop be
    // missing, the walk comes round to the field again and still ends, with a list that fails the
    // comparison.
    for (QWidget* next = field; stops.size() < 3; next = next->nextInFocusChain()) {
        if (next == field || next == notes || next == later) {
            stops.push_back(next);
        }
    }
    // Tab orders 0, 1 and 2 belong to Field, Later and Notes, though the table lists Later first.
    EXPECT_EQ(stops, (std::vector<QWidget*>{field, later, notes}));
    // The first control in the table is the form's first child, which puts it at the bottom of the
    // stack.
    EXPECT_EQ(form.children().indexOf(later), 0);
    EXPECT_EQ(built.Get<QLabel>("Filled")->focusPolicy(), Qt::NoFocus);
    // Hidden has no TabOrder in the table, so it takes no focus, just like a label.
    EXPECT_EQ(built.Get<QPushButton>("Hidden")->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(field->focusPolicy(), Qt::NoFocus);
}

TEST(FormBuilder, GivesEachControlItsLooksAndState) {
    QWidget form;
    const BuiltControls built = BuildForm(form, Form, PlainMemo);
    EXPECT_EQ(form.size(), QSize(240, 100));
    // A maximum equal to the size keeps the form from being enlarged.
    EXPECT_EQ(form.maximumSize(), QSize(240, 100));
    EXPECT_EQ(form.windowTitle(), "Test");
    // QRgb carries the alpha in its top byte, so the opaque form of 0x102030 is 0xFF102030.
    EXPECT_EQ(form.palette().color(QPalette::Window).rgb(), 0xFF102030U);

    const QLabel& filled = *built.Get<QLabel>("Filled");
    EXPECT_TRUE(filled.autoFillBackground());
    // The label names no background of its own and is filled with the form's colour.
    EXPECT_EQ(filled.palette().color(QPalette::Window).rgb(), 0xFF102030U);
    EXPECT_EQ(filled.palette().color(QPalette::WindowText).rgb(), 0xFF0000FFU);
    EXPECT_EQ(filled.textFormat(), Qt::PlainText);
    // The table gives this label bounds of 1 by 1; its size comes from its text instead.
    EXPECT_EQ(filled.size(), filled.sizeHint());
    const QLabel& clear = *built.Get<QLabel>("Clear");
    EXPECT_FALSE(clear.autoFillBackground());
    EXPECT_EQ(clear.cursor().shape(), Qt::PointingHandCursor);

    EXPECT_EQ(built.Get<QLineEdit>("Field")->maxLength(), 7);
    EXPECT_EQ(built.Get<QLineEdit>("Field")->geometry(), QRect(10, 30, 100, 21));
    const QPlainTextEdit& notes = *built.Get<QPlainTextEdit>("Notes");
    EXPECT_EQ(notes.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(notes.tabChangesFocus());
    const QPushButton& hidden = *built.Get<QPushButton>("Hidden");
    // isVisible() would be false for every control here, as the form is never shown; isHidden()
    // tells the one that was hidden on purpose.
    EXPECT_TRUE(hidden.isHidden());
    EXPECT_FALSE(hidden.isEnabled());
    EXPECT_FALSE(built.Get<QPushButton>("Later")->autoDefault());
}

TEST(FormBuilder, AMissingFactoryANameOrATypeIsAProgrammingError) {
    QWidget withoutMemo;
    // The table holds a memo, and no factory is passed for it.
    EXPECT_THROW(BuildForm(withoutMemo, Form), std::logic_error);
    QWidget form;
    const BuiltControls built = BuildForm(form, Form, PlainMemo);
    EXPECT_THROW(built.Get<QLabel>("Nowhere"), std::logic_error);
    // The name exists this time, but it belongs to a QLineEdit.
    EXPECT_THROW(built.Get<QLabel>("Field"), std::logic_error);
}

}  // namespace
}  // namespace brikon::test
