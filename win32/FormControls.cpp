/*
 * Builds a form's controls from its table and then answers the form's messages for them. Buttons,
 * edits and memos become child windows, while labels and images are records that Paint draws and
 * ClickableAt tests. The constructor prepares the ground brush and the form's font before the
 * controls, which fall back on that font, and settles the stacking last. Later changes to a label
 * or picture update its record and invalidate its box, so drawing waits for the next WM_PAINT.
 * HandleFormMessage is the way in for messages, and an empty result means the message was not
 * consumed.
 */
#include "win32/FormControls.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include <commctrl.h>

namespace brikon::win32 {

namespace {

using forms::ControlKind;
using forms::ControlLayout;

// A subclass is identified by its procedure and this id together, so setting and removing it must
// use the same pair.
constexpr UINT_PTR NoFocusSubclassId = 1;

// What sets one kind's window apart; Create adds the style bits common to child windows. A null
// ClassName marks a kind without a window, which is what IsDrawn tests.
struct KindStyle {
    const wchar_t* ClassName{};
    DWORD Style{};
    DWORD ExStyle{};
};

// Indexed by ControlKind.
constexpr KindStyle KindStyles[] = {
    {nullptr, 0, 0},  // drawn by the form
    {L"BUTTON", BS_PUSHBUTTON, 0},
    {L"BUTTON", BS_PUSHBUTTON, 0},
    {L"BUTTON", BS_AUTOCHECKBOX, 0},
    {L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    // No horizontal scrolling: the lines wrap at the right edge.
    {L"EDIT", ES_LEFT | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE},
    {nullptr, 0, 0},  // drawn by the form
};

// The kind is used as an index without a range check, so the table's rows must stay in step with
// the enumerators.
const KindStyle& StyleOf(ControlKind kind) {
    return KindStyles[static_cast<std::size_t>(kind)];
}

// A button's own mouse handling takes the focus on the press. This one
// presses, follows the mouse and clicks the same way without it, so the form
// keeps the focus and sees every key.
LRESULT CALLBACK NoFocusButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    // Holding the mouse capture is itself the record that the button is pressed, so no other state
    // is kept.
    const bool tracking = GetCapture() == button;
    // Under capture the pointer can be left of or above the button. The cast to short keeps -5 as
    // -5, where the bare word would read 65531.
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    RECT client{};
    GetClientRect(button, &client);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // A quick second press arrives as a double click and must press the button as well.
            // Returning 0 keeps both from the button's own procedure, which would take the focus.
            SetCapture(button);
            SendMessageW(button, BM_SETSTATE, TRUE, 0);
            return 0;
        case WM_MOUSEMOVE:
            if (tracking) {
                SendMessageW(button, BM_SETSTATE, PtInRect(&client, at) ? TRUE : FALSE, 0);
                return 0;
            }
            break;
        case WM_LBUTTONUP:
            if (tracking) {
                // This sends WM_CAPTURECHANGED at once, so the button is drawn raised before the
                // click is handled. Capture lost in another way raises it by the same path,
                // without a click.
                ReleaseCapture();
                if (PtInRect(&client, at)) {
                    SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(button));
                }
                return 0;
            }
            break;
        case WM_CAPTURECHANGED: SendMessageW(button, BM_SETSTATE, FALSE, 0); break;
        // The subclass must come off before the window is gone; the message still goes on to the
        // rest of the chain.
        case WM_NCDESTROY: RemoveWindowSubclass(button, NoFocusButtonProc, NoFocusSubclassId); break;
        default: break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

// Labels and images have no window of their own: the form draws them, as
// the forms' own class library has them. A window costs its creation and a
// paint message of its own, which a form with a dozen of them pays at start-up.
bool IsDrawn(ControlKind kind) {
    return StyleOf(kind).ClassName == nullptr;
}

RECT RectOf(const forms::Rect& box) {
    return {box.Left, box.Top, box.Left + box.Width, box.Top + box.Height};
}

}  // namespace

// Swaps the byte order, as a COLORREF has red in its lowest byte: 0x123456 becomes 0x563412.
COLORREF ColourRefOf(forms::Rgb colour) {
    return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// The minus sign asks GDI for a character height instead of a cell height that includes internal
// leading, so a PixelHeight of 13 is passed as -13. Just the first family is used, and GDI
// substitutes a font when it is absent. The caller owns the handle.
HFONT CreateFormFont(const forms::FontLook& look) {
    const std::wstring family = WideFrom1252(look.Families != nullptr ? look.Families[0] : "");
    return CreateFontW(-look.PixelHeight, 0, 0, 0, look.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                       look.Underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family.c_str());
}

// The adjusted rectangle starts at negative coordinates, hence the subtractions: a 300 by 200
// client with borders of 8 and a top of 31 becomes (-8, -31, 308, 208), a window of 316 by 239.
SIZE WindowSizeForClient(forms::Size client, DWORD style, DWORD exStyle) {
    RECT outer{0, 0, client.Width, client.Height};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// A window larger than the area starts at the area's left or top edge: width 800 and window 1000
// give 400 - 500 = -100, raised to 0 when the area starts at 0.
POINT CentredTopLeft(const RECT& area, SIZE window) {
    const LONG width = area.right - area.left;
    const LONG height = area.bottom - area.top;
    return {std::max(area.left, area.left + width / 2 - window.cx / 2),
            std::max(area.top, area.top + height / 2 - window.cy / 2)};
}

// The records keep pointers into the layout's control list, so the layout must outlive this
// object.
FormControls::FormControls(HWND form, const forms::FormLayout& layout) : Form(form), FormTable(layout) {
    if (layout.Colour) {
        Ground = CreateSolidBrush(ColourRefOf(*layout.Colour));
        OwnGround = true;
    } else {
        Ground = GetSysColorBrush(COLOR_BTNFACE);
    }
    static const forms::FontLook systemLook{};
    const forms::FontLook& formLook = layout.Font != nullptr ? *layout.Font : systemLook;
    // Slot 0 is the form's own font, returned for controls that name none. Fonts and FontLooks
    // grow together, so an index found in one is valid in the other.
    Fonts.push_back(layout.Font != nullptr ? CreateFormFont(formLook)
                                           : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    FontLooks.push_back(layout.Font);
    Controls.reserve(layout.Controls.size());
    int id = FirstControlId;
    for (const ControlLayout& control : layout.Controls) {
        Made& made = Controls.emplace_back();
        made.Layout = &control;
        // Drawn controls use up an id too, which keeps an id equal to FirstControlId plus the
        // table position, as ControlId computes it.
        made.Id = id++;
        made.Box = RectOf(control.Bounds);
        made.Font = FontFor(control);
        if (control.Kind == ControlKind::Label) {
            made.Caption = WideFrom1252(control.Text);
            FitLabel(made);
        } else if (!IsDrawn(control.Kind)) {
            made.Window = Create(control, made.Id, made.Font);
        }
    }
    Stack();
}

FormControls::~FormControls() {
    // Controls still alive are put back on the system font before the fonts they use are deleted.
    // The form may already have destroyed its children, hence the IsWindow test.
    for (const Made& made : Controls) {
        if (made.Window != nullptr && IsWindow(made.Window)) {
            SendMessageW(made.Window, WM_SETFONT, 0, FALSE);
        }
    }
    for (std::size_t i = 0; i < Fonts.size(); ++i) {
        // Without a font in the table, slot 0 holds a stock object, which is not ours to delete.
        // The ground brush follows the same rule through OwnGround, since the system owns its
        // colour brushes.
        if (i > 0 || FormTable.Font != nullptr) {
            DeleteObject(Fonts[i]);
        }
    }
    if (OwnGround) {
        DeleteObject(Ground);
    }
}

HWND FormControls::Create(const ControlLayout& control, int id, HFONT font) const {
    const KindStyle& kind = StyleOf(control.Kind);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.Style;
    style |= control.Visible ? WS_VISIBLE : 0;
    style |= control.Enabled ? 0 : WS_DISABLED;
    style |= control.TabOrder >= 0 ? WS_TABSTOP : 0;
    const forms::Rect& box = control.Bounds;
    // For a child window the menu argument carries the control id, which comes back in the
    // WM_COMMAND messages it sends.
    HWND window = CreateWindowExW(
        kind.ExStyle, kind.ClassName, WideFrom1252(control.Text).c_str(), style, box.Left, box.Top, box.Width,
        box.Height, Form, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        throw std::runtime_error(std::string("The control ") + control.Name + " cannot be made");
    }
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    switch (control.Kind) {
        case ControlKind::SpeedButton: SetWindowSubclass(window, NoFocusButtonProc, NoFocusSubclassId, 0); break;
        case ControlKind::Edit:
        // A MaxLength of 0 sets the largest limit the control allows, not an empty text. The limit
        // holds for what the user enters, not for text set by the program.
        case ControlKind::Memo: SendMessageW(window, EM_LIMITTEXT, static_cast<WPARAM>(control.MaxLength), 0); break;
        default: break;
    }
    return window;
}

// Looks are compared by address, so controls that point to the same look share one font, while
// equal looks at different addresses get one each.
HFONT FormControls::FontFor(const ControlLayout& control) {
    if (control.Font == nullptr) {
        return Fonts.front();
    }
    const auto known = std::find(FontLooks.begin(), FontLooks.end(), control.Font);
    if (known != FontLooks.end()) {
        return Fonts[static_cast<std::size_t>(known - FontLooks.begin())];
    }
    Fonts.push_back(CreateFormFont(*control.Font));
    FontLooks.push_back(control.Font);
    return Fonts.back();
}

// From its left edge, as wide as its text and as high as a line of its font.
void FormControls::FitLabel(Made& label) const {
    HDC dc = GetDC(Form);
    HGDIOBJ old = SelectObject(dc, label.Font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, label.Caption.c_str(), static_cast<int>(label.Caption.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(Form, dc);
    label.Box.right = label.Box.left + extent.cx;
    label.Box.bottom = label.Box.top + metrics.tmHeight;
}

// Windows takes the tab order from the stacking order, topmost first, so one list serves both. Tab
// stops come first by TabOrder, then the other windows in reverse table order, which leaves later
// ones above earlier ones. With A at 1, B at 0, and C and D at -1, the list is B, A, D, C.
void FormControls::Stack() {
    std::vector<const Made*> order;
    for (const Made& made : Controls) {
        if (made.Window != nullptr && made.Layout->TabOrder >= 0) {
            order.push_back(&made);
        }
    }
    // Stable, so equal tab orders keep the table's order.
    std::stable_sort(order.begin(), order.end(),
                     [](const Made* a, const Made* b) { return a->Layout->TabOrder < b->Layout->TabOrder; });
    for (auto made = Controls.rbegin(); made != Controls.rend(); ++made) {
        if (made->Window != nullptr && made->Layout->TabOrder < 0) {
            order.push_back(&*made);
        }
    }
    // Each window goes below the ones already moved, so the list ends up as the stacking from top
    // to bottom.
    for (const Made* made : order) {
        SetWindowPos(made->Window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// The first control of that name wins; an unknown name throws, so callers need no null check.
const FormControls::Made& FormControls::Find(std::string_view name) const {
    for (const Made& made : Controls) {
        if (name == made.Layout->Name) {
            return made;
        }
    }
    throw std::logic_error("The form has no control " + std::string(name));
}

FormControls::Made& FormControls::Find(std::string_view name) {
    // as_const picks the const overload; without it this function would call itself without end.
    return const_cast<Made&>(std::as_const(*this).Find(name));
}

// Null for labels and images, which have no window.
HWND FormControls::Control(std::string_view name) const {
    return Find(name).Window;
}

// Repeats the constructor's numbering from the table alone, so an id can be had without a built
// form. Both must count in the same way.
int FormControls::ControlId(const forms::FormLayout& layout, std::string_view name) {
    int id = FirstControlId;
    for (const ControlLayout& control : layout.Controls) {
        if (name == control.Name) {
            return id;
        }
        ++id;
    }
    throw std::logic_error("The form has no control " + std::string(name));
}

// Drawn controls are skipped by the null test, or a null handle would match the first of them.
const ControlLayout* FormControls::LayoutOf(HWND control) const {
    for (const Made& made : Controls) {
        if (made.Window != nullptr && made.Window == control) {
            return made.Layout;
        }
    }
    return nullptr;
}

// A window is asked for its present place, which may differ from the table's. Its screen rectangle
// is mapped to client coordinates as two points, its opposite corners.
RECT FormControls::Box(std::string_view name) const {
    const Made& made = Find(name);
    if (made.Window == nullptr) {
        return made.Box;
    }
    RECT box{};
    GetWindowRect(made.Window, &box);
    MapWindowPoints(nullptr, Form, reinterpret_cast<POINT*>(&box), 2);
    return box;
}

// The box is invalidated before and after the change because it is refitted to the text: going
// from "100" to "0" must also clear where the last digits stood.
void FormControls::SetLabelText(std::string_view name, std::string_view text) {
    Made& label = Find(name);
    InvalidateRect(Form, &label.Box, FALSE);
    label.Caption = WideFrom1252(text);
    FitLabel(label);
    InvalidateRect(Form, &label.Box, FALSE);
}

// A window's text is read live, since the user may have edited it; a label's comes from its
// record.
std::string FormControls::Text(std::string_view name) const {
    const Made& made = Find(name);
    return Text1252From(made.Window != nullptr ? WindowText(made.Window) : made.Caption);
}

// The surface is made at the first request, in the size of the table's bounds. Until then
// DrawImage shows the form's ground there.
DibSurface& FormControls::Canvas(std::string_view name) {
    Made& image = Find(name);
    if (!image.Surface) {
        image.Surface = std::make_unique<DibSurface>(image.Layout->Bounds.Width, image.Layout->Bounds.Height);
    }
    return *image.Surface;
}

// Writing to a canvas shows nothing by itself; this marks its box for the next paint and has to
// follow the writes. SetPicture calls it itself.
void FormControls::Changed(std::string_view name) const {
    InvalidateRect(Form, &Find(name).Box, FALSE);
}

// Copies the picture unscaled from the top-left corner: what exceeds the surface is cut off, and
// what it leaves uncovered shows the ground colour. Transparent pixels take that colour as well,
// not whatever else lies beneath the image.
void FormControls::SetPicture(std::string_view name, const std::uint32_t* pixels, int width, int height,
                              bool transparent) {
    DibSurface& surface = Canvas(name);
    std::uint32_t* target = surface.Pixels();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A system colour has red in its low byte, while the surface wants it above green and blue, so
    // the channels are put together anew. The top byte is set to opaque here and for each copied
    // pixel.
    const forms::Rgb ground =
        FormTable.Colour.value_or((GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face)) | 0xFF000000u;
    std::fill(target, target + static_cast<std::size_t>(surface.Width()) * surface.Height(), ground);
    // The bottom-left pixel is the transparent colour: in a picture 3 wide and 2 high that is
    // index (2 - 1) * 3 = 3. An empty picture has no such pixel, so the height is checked before
    // the read.
    const std::uint32_t key = height > 0 ? pixels[static_cast<std::size_t>(height - 1) * width] : 0;
    for (int y = 0; y < std::min(height, surface.Height()); ++y) {
        for (int x = 0; x < std::min(width, surface.Width()); ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
            if (!transparent || pixel != key) {
                target[static_cast<std::size_t>(y) * surface.Width() + x] = pixel | 0xFF000000u;
            }
        }
    }
    Changed(name);
}

// The pictures, the form's ground around them, then the labels: each drawn
// control above those before it in the table, the windows above them all.
// No pixel is drawn twice but a label's, so the well redrawn at every step
// never flickers, and nothing is drawn off screen first, which would cost a
// bitmap of the whole form at the first paint.
void FormControls::Paint() const {
    // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(Form, &paint);
    // The exclusions below would otherwise also clip the labels, which may lie on top of a
    // picture.
    const int saved = SaveDC(dc);
    // The topmost picture first, each kept from those drawn after it.
    for (auto made = Controls.rbegin(); made != Controls.rend(); ++made) {
        if (IsShownIn(*made, ControlKind::Image, paint.rcPaint)) {
            DrawImage(dc, *made);
            ExcludeClipRect(dc, made->Box.left, made->Box.top, made->Box.right, made->Box.bottom);
        }
    }
    // Reaches just the pixels that no picture has claimed.
    FillRect(dc, &paint.rcPaint, Ground);
    RestoreDC(dc, saved);
    for (const Made& made : Controls) {
        if (IsShownIn(made, ControlKind::Label, paint.rcPaint)) {
            DrawLabel(dc, made);
        }
    }
    EndPaint(Form, &paint);
}

// An empty box overlaps nothing, so a label without text is skipped here.
bool FormControls::IsShownIn(const Made& made, ControlKind kind, const RECT& area) {
    RECT overlap{};
    return made.Layout->Kind == kind && made.Layout->Visible && IntersectRect(&overlap, &made.Box, &area) != FALSE;
}

// Unscaled at its top-left corner; before it has a surface, the form's ground.
void FormControls::DrawImage(HDC dc, const Made& image) const {
    if (!image.Surface) {
        FillRect(dc, &image.Box, Ground);
        return;
    }
    // GDI blits from one device context to another, so the bitmap needs one of its own for the
    // copy. It is selected out again before that context is deleted, which leaves it free for the
    // next paint.
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, image.Surface->Bitmap());
    BitBlt(dc, image.Box.left, image.Box.top, image.Surface->Width(), image.Surface->Height(), source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

// An opaque label fills its box with the ground first. The text is then drawn without a background
// in both cases, and DT_NOPREFIX shows an "&" as it is instead of underlining the next letter.
void FormControls::DrawLabel(HDC dc, const Made& label) const {
    if (!label.Layout->TransparentBackground) {
        FillRect(dc, &label.Box, Ground);
    }
    const std::optional<forms::Rgb>& colour = label.Layout->TextColour;
    SetTextColor(dc, colour ? ColourRefOf(*colour) : GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, label.Font);
    RECT box = label.Box;
    DrawTextW(dc, label.Caption.c_str(), static_cast<int>(label.Caption.size()), &box,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

// The topmost visible label under `at` (client coordinates) that reports clicks, or nullptr.
const FormControls::Made* FormControls::ClickableAt(POINT at) const {
    for (auto made = Controls.rbegin(); made != Controls.rend(); ++made) {
        const ControlLayout& control = *made->Layout;
        // HandCursor doubles as the mark of a clickable control, so the cursor and the click
        // always agree on what is under the pointer. Images qualify as well as labels.
        if (IsDrawn(control.Kind) && control.HandCursor && control.Visible && PtInRect(&made->Box, at)) {
            return &*made;
        }
    }
    return nullptr;
}

// A click is a press and a release on the same label, as a button's is.
std::optional<LRESULT> FormControls::HandleMouse(UINT message, LPARAM lParam) {
    if (message == WM_CAPTURECHANGED) {
        Pressed = 0;
        return std::nullopt;
    }
    const Made* under = ClickableAt({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    if (message != WM_LBUTTONUP) {
        if (under == nullptr) {
            return std::nullopt;
        }
        SetCapture(Form);
        Pressed = under->Id;
        return 0;
    }
    // Copied first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns and that
    // resets the member.
    const int pressed = Pressed;
    if (pressed == 0) {
        return std::nullopt;
    }
    ReleaseCapture();  // clears Pressed
    if (under != nullptr && under->Id == pressed) {
        // The notification has the shape a static control's click would have, with a zero lParam
        // as there is no window to name.
        SendMessageW(Form, WM_COMMAND, MAKEWPARAM(pressed, STN_CLICKED), 0);
    }
    return 0;
}

std::optional<LRESULT> FormControls::HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: return 1;  // the paint covers all it repaints
        case WM_PAINT: Paint(); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED: return HandleMouse(message, lParam);
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT: {
            const ControlLayout* control = LayoutOf(reinterpret_cast<HWND>(lParam));
            // Windows that are not in the table are left alone, and so are edits without a text
            // colour of their own.
            if (control == nullptr || (message == WM_CTLCOLOREDIT && !control->TextColour)) {
                return std::nullopt;
            }
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, control->TextColour ? ColourRefOf(*control->TextColour) : GetSysColor(COLOR_WINDOWTEXT));
            if (message == WM_CTLCOLOREDIT) {
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
            }
            SetBkColor(dc, FormTable.Colour ? ColourRefOf(*FormTable.Colour) : GetSysColor(COLOR_BTNFACE));
            // The control paints its background with this brush, which stays owned by this object.
            // Disabled and read-only edits ask through WM_CTLCOLORSTATIC, so they stand on the
            // form's ground too.
            return reinterpret_cast<LRESULT>(Ground);
        }
        case WM_SETCURSOR: {
            // Child windows pass this message up to their parent, so wParam is checked to leave
            // their cursors alone, and the hit code to leave the borders and caption alone.
            if (reinterpret_cast<HWND>(wParam) != Form || LOWORD(lParam) != HTCLIENT) {
                return std::nullopt;
            }
            POINT at{};
            // The message carries no position, so the pointer is asked for and converted to client
            // coordinates.
            GetCursorPos(&at);
            ScreenToClient(Form, &at);
            if (ClickableAt(at) == nullptr) {
                return std::nullopt;
            }
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // IDC_HAND
            return TRUE;
        }
        default: return std::nullopt;
    }
}

}  // namespace brikon::win32
