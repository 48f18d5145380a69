// Prints the forms' layout for the real-window checks, one line each, fields
// separated by tabs:
//   form  NAME  CAPTION  CLIENT-WIDTH  CLIENT-HEIGHT
//   control  FORM  NAME  KIND  LEFT  TOP  WIDTH  HEIGHT  VISIBLE  ENABLED  TEXT
#include "forms/GameOverLayout.h"
#include "forms/MainFormLayout.h"

#include <iostream>

namespace {

void Print(const brikon::forms::FormLayout& form) {
    std::cout << "form\t" << form.Name << '\t' << form.Caption << '\t' << form.Client.Width << '\t'
              << form.Client.Height << '\n';
    for (const brikon::forms::ControlLayout& control : form.Controls) {
        const brikon::forms::Rect& box = control.Bounds;
        std::cout << "control\t" << form.Name << '\t' << control.Name << '\t' << KindName(control.Kind) << '\t'
                  << box.Left << '\t' << box.Top << '\t' << box.Width << '\t' << box.Height << '\t'
                  << (control.Visible ? 1 : 0) << '\t' << (control.Enabled ? 1 : 0) << '\t' << control.Text << '\n';
    }
}

}  // namespace

int main() {
    Print(brikon::forms::MainForm);
    Print(brikon::forms::GameOverForm);
    return std::cout.good() ? 0 : 1;
}
