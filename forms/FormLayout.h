#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace brikon::forms {

// The forms as they were designed: every control's kind, place, size, text,
// font and colour, in pixels at 96 dpi. Both front ends build their windows
// from these tables and both real-window checks hold the windows against
// them, so there is one copy of the layout to keep.

// 0xRRGGBB.
using Rgb = std::uint32_t;

struct Rect {
    int Left{0};
    int Top{0};
    int Width{0};
    int Height{0};
};

struct Size {
    int Width{0};
    int Height{0};
};

// A font as the form asks for it: the designed family first, then stand-ins
// that a machine without it may have (nullptr ends the list), and the height
// in pixels, as the form stores it.
struct FontLook {
    const char* const* Families{nullptr};
    int PixelHeight{0};
    bool Bold{false};
    bool Underline{false};
};

enum class ControlKind : std::uint8_t {
    Label,        // sizes itself to its text, growing to the right from its left edge
    SpeedButton,  // a button that never takes the focus
    PushButton,
    CheckBox,
    Edit,  // one line
    Memo,  // several lines, wrapped at the right edge, vertical scroll bar always shown
    Image,
};

struct ControlLayout {
    const char* Name{""};
    ControlKind Kind{ControlKind::Label};
    Rect Bounds{};
    const char* Text{""};
    const FontLook* Font{nullptr};    // nullptr: the form's font
    std::optional<Rgb> TextColour{};  // none: the system's window-text colour
    bool Visible{true};
    bool Enabled{true};
    bool TransparentBackground{false};  // labels: the form shows through instead of the form's colour
    bool HandCursor{false};
    int TabOrder{-1};  // -1: never takes the focus
    int MaxLength{0};  // edits and memos: characters at most; 0 for other kinds
};

struct FormLayout {
    const char* Name{""};
    const char* Caption{""};
    Size Client{};
    const FontLook* Font{nullptr};
    std::optional<Rgb> Colour{};  // none: the system's button-face colour
    std::span<const ControlLayout> Controls{};
};

inline constexpr std::string_view KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label: return "label";
        case ControlKind::SpeedButton: return "speed-button";
        case ControlKind::PushButton: return "push-button";
        case ControlKind::CheckBox: return "check-box";
        case ControlKind::Edit: return "edit";
        case ControlKind::Memo: return "memo";
        case ControlKind::Image: return "image";
    }
    return "";
}

// The control of that name; a name the form does not have is a programming
// error, caught at compile time where the lookup is constant.
constexpr const ControlLayout& ControlNamed(const FormLayout& form, std::string_view name) {
    for (const ControlLayout& control : form.Controls) {
        if (name == control.Name) {
            return control;
        }
    }
    throw "no control of that name";
}

}  // namespace brikon::forms
