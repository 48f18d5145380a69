// Prints the forms' layout for the real-window checks, one line each, fields
// separated by tabs:
//   form  NAME  CAPTION  CLIENT-WIDTH  CLIENT-HEIGHT  COLOUR
//   control  FORM  NAME  KIND  LEFT  TOP  WIDTH  HEIGHT  VISIBLE  ENABLED  TEXT-COLOUR  TEXT
// Colours as RRGGBB, or "system" where the system's colour is meant (the
// button face for a form, the window text for a control).
#include "forms/GameOverLayout.h"
#include "forms/MainFormLayout.h"

#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

std::string ColourText(const std::optional<brikon::forms::Rgb>& colour) {
    if (!colour) {
        return "system";
    }
    std::ostringstream text;
    text << std::hex << std::uppercase << std::setfill('0') << std::setw(6) << *colour;
    return text.str();
}

void Print(const brikon::forms::FormLayout& form) {
    std::cout << "form\t" << form.Name << '\t' << form.Caption << '\t' << form.Client.Width << '\t'
              << form.Client.Height << '\t' << ColourText(form.Colour) << '\n';
    for (const brikon::forms::ControlLayout& control : form.Controls) {
        const brikon::forms::Rect& box = control.Bounds;
        std::cout << "control\t" << form.Name << '\t' << control.Name << '\t' << KindName(control.Kind) << '\t'
                  << box.Left << '\t' << box.Top << '\t' << box.Width << '\t' << box.Height << '\t'
                  << (control.Visible ? 1 : 0) << '\t' << (control.Enabled ? 1 : 0) << '\t'
                  << ColourText(control.TextColour) << '\t' << control.Text << '\n';
    }
}

}  // namespace

int main() {
    Print(brikon::forms::MainForm);
    Print(brikon::forms::GameOverForm);
    return std::cout.good() ? 0 : 1;
}
