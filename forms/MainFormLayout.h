#pragma once

#include "forms/Fonts.h"
#include "forms/FormLayout.h"

#include <array>

namespace brikon::forms {

// Given explicitly because a form without a Colour takes the system's button face, which can
// differ from one desktop to another.
inline constexpr Rgb MainWindowColour = 0xF2F2F2;
// Black is a real colour here, not the absence of one: TextColour is an optional, so a stored 0
// prints as 000000, while an empty one prints as "system".
inline constexpr Rgb CounterColour = 0x000000;
// Used by Label4, which comes after Image2 in the table and so lies above it. The picture spans
// 250 to 310 across and the text starts at 283, so the two share 27 pixels; swapping the entries
// would put the picture on top.
inline constexpr Rgb LogoTextColour = 0xFF0000;
// Goes with the underlined LinkFont and the hand cursor on Label5, so that the label reads as a
// link.
inline constexpr Rgb LinkColour = 0x0000FF;

// The caption goes on with the site's host; Label5 shows the host alone.
inline constexpr const char* MainCaptionPrefix = "The Brikon Game 1.0 - ";

// Stacked in this order, each above those before it where they overlap: the
// header strip Image3 lies over the top two rows of the well Image.
inline constexpr std::array MainFormControls = {
    ControlLayout{.Name = "B_fond", .Kind = ControlKind::SpeedButton, .Bounds = {406, 10, 240, 380}, .Visible = false},
    ControlLayout{.Name = "Image", .Kind = ControlKind::Image, .Bounds = {8, 24, 236, 376}},
    ControlLayout{.Name = "Image1", .Kind = ControlKind::Image, .Bounds = {259, 94, 60, 80}},
    ControlLayout{.Name = "Label1",
                  .Kind = ControlKind::Label,
                  .Bounds = {254, 16, 61, 20},
                  .Text = "Score :",
                  .Font = &CounterFont,
                  .TextColour = CounterColour},
    ControlLayout{.Name = "L_Score",
                  .Kind = ControlKind::Label,
                  .Bounds = {319, 16, 11, 20},
                  .Text = "0",
                  .Font = &CounterFont,
                  .TextColour = CounterColour},
    ControlLayout{.Name = "Label3",
                  .Kind = ControlKind::Label,
                  .Bounds = {256, 42, 57, 20},
                  .Text = "Level :",
                  .Font = &CounterFont,
                  .TextColour = CounterColour},
    ControlLayout{.Name = "L_Niveau",
                  .Kind = ControlKind::Label,
                  .Bounds = {320, 42, 11, 20},
                  .Text = "1",
                  .Font = &CounterFont,
                  .TextColour = CounterColour},
    ControlLayout{.Name = "Label2",
                  .Kind = ControlKind::Label,
                  .Bounds = {256, 68, 63, 20},
                  .Text = "Lines : ",
                  .Font = &CounterFont,
                  .TextColour = CounterColour},
    ControlLayout{.Name = "L_Lignes",
                  .Kind = ControlKind::Label,
                  .Bounds = {320, 68, 11, 20},
                  .Text = "0",
                  .Font = &CounterFont,
                  .TextColour = CounterColour},
    ControlLayout{.Name = "Image2", .Kind = ControlKind::Image, .Bounds = {250, 315, 60, 59}},
    ControlLayout{.Name = "Label4",
                  .Kind = ControlKind::Label,
                  .Bounds = {283, 345, 54, 20},
                  .Text = "RIKON",
                  .Font = &CounterFont,
                  .TextColour = LogoTextColour},
    ControlLayout{
        .Name = "SpeedButton1", .Kind = ControlKind::SpeedButton, .Bounds = {259, 247, 129, 29}, .Text = "More Games"},
    ControlLayout{.Name = "Label5",
                  .Kind = ControlKind::Label,
                  .Bounds = {245, 386, 155, 14},
                  .Font = &LinkFont,
                  .TextColour = LinkColour,
                  .TransparentBackground = true,
                  .HandCursor = true},
    ControlLayout{.Name = "SpeedButton2",
                  .Kind = ControlKind::SpeedButton,
                  .Bounds = {259, 180, 129, 29},
                  .Text = "Start new game"},
    ControlLayout{.Name = "PauzaTSpeedButton",
                  .Kind = ControlKind::SpeedButton,
                  .Bounds = {259, 212, 129, 29},
                  .Text = "Pause",
                  .Enabled = false},
    ControlLayout{.Name = "Image3", .Kind = ControlKind::Image, .Bounds = {10, 6, 240, 20}},
    ControlLayout{.Name = "Button1",
                  .Kind = ControlKind::PushButton,
                  .Bounds = {360, 320, 41, 37},
                  .Text = "score",
                  .Visible = false},
    ControlLayout{.Name = "Pause1",
                  .Kind = ControlKind::CheckBox,
                  .Bounds = {347, 215, 49, 17},
                  .Text = "Pause1",
                  .Visible = false},
};

// The client area is 408 pixels wide, so L_Score, which grows to the right from 319, has 89 pixels
// before the edge. B_fond runs from 406 to 646, far past that edge, but is hidden. The caption is
// the bare prefix, with its trailing blank. Entries without a Font, such as the speed buttons, use
// WindowFont.
inline constexpr FormLayout MainForm{
    .Name = "Form1",
    .Caption = MainCaptionPrefix,
    .Client = {408, 408},
    .Font = &WindowFont,
    .Colour = MainWindowColour,
    .Controls = MainFormControls,
};

}  // namespace brikon::forms
