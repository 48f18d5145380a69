#pragma once

#include "forms/FormLayout.h"
#include "win32/DibSurface.h"
#include "win32/Text1252.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace brikon::win32 {

// The id of control i of a form's table (WM_COMMAND, GetDlgItem).
inline constexpr int FirstControlId = 100;

COLORREF ColourRefOf(forms::Rgb colour);

// A font as the table asks for it: its first family at its pixel height. The
// caller deletes it with DeleteObject.
HFONT CreateFormFont(const forms::FontLook& look);

// The outer size of a window with these styles whose client area is `client`.
SIZE WindowSizeForClient(forms::Size client, DWORD style, DWORD exStyle);

// The top-left corner that centres `window` on `area`, kept right of and below
// the area's top-left corner.
POINT CentredTopLeft(const RECT& area, SIZE window);

// The child controls of one form made from its layout table, with the fonts,
// the brush and the image surfaces they use; destroyed with this object (the
// windows themselves go with their parent).
//
// Kinds: SpeedButton -> BUTTON that never takes the focus (it presses and
// clicks with the mouse alone); PushButton; CheckBox -> BS_AUTOCHECKBOX;
// Edit -> EDIT with EM_LIMITTEXT; Memo -> EDIT, several wrapped lines,
// vertical scroll bar always. Labels and images have no window: the form
// draws them (its window procedure hands WM_PAINT here), a label sized to its
// text, an image from its DibSurface; a label with the hand cursor reports a
// click as a STATIC with SS_NOTIFY would, with WM_COMMAND and STN_CLICKED.
//
// Stacking: the windows with a TabOrder come first, in that order (IsDialogMessage
// tabs through the stack from the top); the other windows lie below them, each
// above those before it in the table. The drawn controls lie below every window,
// each above those before it in the table.
class FormControls {
public:
    // `form` is the form's window; its client area should already have the table's size.
    FormControls(HWND form, const forms::FormLayout& layout);
    ~FormControls();
    FormControls(const FormControls&) = delete;
    FormControls& operator=(const FormControls&) = delete;

    const forms::FormLayout& Layout() const { return FormTable; }
    // A control's window; nullptr for a label or an image, which have none.
    HWND Control(std::string_view name) const;
    static int ControlId(const forms::FormLayout& layout, std::string_view name);
    // The table's entry for a control window of this form, or nullptr.
    const forms::ControlLayout* LayoutOf(HWND control) const;

    HFONT FormFont() const { return Fonts.front(); }
    HBRUSH FormBrush() const { return Ground; }

    // Where a control is, in the form's client area; a label's as fitted to its text.
    RECT Box(std::string_view name) const;

    // A label's new text (Windows-1252), the label sized to it from its left edge.
    void SetLabelText(std::string_view name, std::string_view text);
    std::string Text(std::string_view name) const;

    // The surface of an Image control, made at its first use with the control's size.
    DibSurface& Canvas(std::string_view name);
    // Redraws an Image control from its surface at the next repaint.
    void Changed(std::string_view name) const;
    // Shows `pixels` (width x height, 0xAARRGGBB) at the control's top-left
    // corner on the form's colour; with `transparent`, pixels of the colour of
    // the bottom-left one let the form's colour show.
    void SetPicture(std::string_view name, const std::uint32_t* pixels, int width, int height, bool transparent);

    // The form's window procedure hands every message here first: the form's
    // colour and its drawn controls (WM_ERASEBKGND, WM_PAINT), clicks on its
    // labels (the left button's messages, WM_CAPTURECHANGED), the windows'
    // colours (WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT, WM_CTLCOLORBTN) and the
    // hand cursor (WM_SETCURSOR). Returns the message's result when it handled it.
    std::optional<LRESULT> HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Made {
        const forms::ControlLayout* Layout{nullptr};
        int Id{0};
        HFONT Font{nullptr};
        HWND Window{nullptr};  // none for the drawn kinds
        RECT Box{};            // the drawn kinds' place
        std::wstring Caption{};
        std::unique_ptr<DibSurface> Surface{};
    };

    HWND Create(const forms::ControlLayout& control, int id, HFONT font) const;
    HFONT FontFor(const forms::ControlLayout& control);
    void FitLabel(Made& label) const;
    void Stack();
    void Paint() const;
    static bool IsShownIn(const Made& made, forms::ControlKind kind, const RECT& area);
    void DrawImage(HDC dc, const Made& image) const;
    void DrawLabel(HDC dc, const Made& label) const;
    const Made* ClickableAt(POINT at) const;
    std::optional<LRESULT> HandleMouse(UINT message, LPARAM lParam);
    const Made& Find(std::string_view name) const;
    Made& Find(std::string_view name);

    HWND Form{nullptr};
    const forms::FormLayout& FormTable;
    HBRUSH Ground{nullptr};
    bool OwnGround{false};
    std::vector<HFONT> Fonts{};
    std::vector<const forms::FontLook*> FontLooks{};
    std::vector<Made> Controls{};
    int Pressed{0};  // the id of the label the left button went down on, 0 for none
};

}  // namespace brikon::win32
