/*
 * Holds the game-over dialog as constant data: one table with the place, text, font and limits of
 * its controls, and one form record that refers to it. BuildGameOverForm in
 * gameover/GameOverUnit.cpp turns the record into widgets, and forms/LayoutDump.cpp prints the
 * same record. Some widgets are then looked up by their Name strings, so renaming such an entry
 * needs the same change in the GameOverControls constructor there.
 */
#pragma once

#include "forms/Fonts.h"
#include "forms/FormLayout.h"

#include <array>

namespace brikon::forms {

inline constexpr Rgb HeadingRed = 0xFF0000;
// Red and green are zero, but ColourText pads to six digits, so the dump shows 0000FF and not FF.
inline constexpr Rgb HeadingBlue = 0x0000FF;

// Breaks pasted into the name become blanks one for one, so that replacement never pushes the text
// past this limit.
inline constexpr int NameMaxLength = 30;
// Counted as the site receives the message: a line break is CR LF, two characters.
inline constexpr int MessageMaxLength = 500;

// Top to bottom; none overlap. scoreTLabel's stored text is replaced before the dialog shows.
inline constexpr std::array GameOverControls = {
    ControlLayout{.Name = "Label1",
                  .Kind = ControlKind::Label,
                  .Bounds = {24, 20, 343, 18},
                  .Text = "Game Over - submit your score on the website",
                  .Font = &HeadingFont,
                  .TextColour = HeadingRed},
    ControlLayout{.Name = "Label2",
                  .Kind = ControlKind::Label,
                  .Bounds = {110, 44, 103, 18},
                  .Text = "Your score is:",
                  .Font = &HeadingFont,
                  .TextColour = HeadingBlue},
    ControlLayout{.Name = "scoreTLabel",
                  .Kind = ControlKind::Label,
                  .Bounds = {219, 44, 65, 18},
                  .Text = "<score>",
                  .Font = &HeadingFont,
                  .TextColour = HeadingBlue},
    ControlLayout{.Name = "Label4", .Kind = ControlKind::Label, .Bounds = {24, 65, 55, 13}, .Text = "Your name:"},
    ControlLayout{.Name = "yourNameEdit",
                  .Kind = ControlKind::Edit,
                  .Bounds = {24, 80, 341, 21},
                  .TabOrder = 0,
                  .MaxLength = NameMaxLength},
    ControlLayout{.Name = "Label3",
                  .Kind = ControlKind::Label,
                  .Bounds = {26, 111, 229, 13},
                  .Text = "Your message (will be published on the website)"},
    ControlLayout{.Name = "yourMessageTMemo",
                  .Kind = ControlKind::Memo,
                  .Bounds = {24, 126, 341, 135},
                  .TabOrder = 1,
                  .MaxLength = MessageMaxLength},
    ControlLayout{.Name = "SubmitTBitBtn",
                  .Kind = ControlKind::PushButton,
                  .Bounds = {24, 273, 213, 25},
                  .Text = "Submit your score and your message",
                  .TabOrder = 2},
    ControlLayout{.Name = "BitBtn1",
                  .Kind = ControlKind::PushButton,
                  .Bounds = {290, 273, 75, 25},
                  .Text = "Close",
                  .TabOrder = 3},
};

// Colour is left out, so the dialog takes the system's button-face colour and the dump says
// "system". Controls is a span and owns nothing; it stays valid because the table has static
// storage. Entries without a Font, such as Label4, use DialogFont.
inline constexpr FormLayout GameOverForm{
    .Name = "GameOverTForm",
    .Caption = "Game Over",
    .Client = {387, 315},
    .Font = &DialogFont,
    .Controls = GameOverControls,
};

}  // namespace brikon::forms
