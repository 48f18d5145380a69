/*
 * Checks the controls that FormControls makes from a layout table, on a real window: which of them
 * get a window of their own, how a label is sized, when a click is reported and what is painted.
 * The fixture connects its static window procedure to the running test through Current. Tests then
 * send mouse messages and read the recorded clicks, or show the window and read its pixels.
 */
#include "forms/FormLayout.h"
#include "tests/win32/TestWindow.h"
#include "win32/FormControls.h"

#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace brikon::win32 {
namespace {

constexpr forms::Rgb Ground = 0xF2F2F2;
constexpr forms::Rgb Ink = 0x0000FF;

// A picture, a clickable label lying on it, a label beside it and a button:
// the drawn kinds and one with a window.
constexpr std::array Controls = {
    forms::ControlLayout{.Name = "Picture", .Kind = forms::ControlKind::Image, .Bounds = {10, 10, 80, 40}},
    forms::ControlLayout{.Name = "Link",
                         .Kind = forms::ControlKind::Label,
                         .Bounds = {20, 20, 200, 30},
                         .Text = "Open",
                         .TextColour = Ink,
                         .HandCursor = true},
    forms::ControlLayout{.Name = "Plain", .Kind = forms::ControlKind::Label, .Bounds = {20, 60, 100, 13}, .Text = "x"},
    forms::ControlLayout{.Name = "Button", .Kind = forms::ControlKind::PushButton, .Bounds = {100, 80, 60, 25}},
};
constexpr forms::FormLayout Form{.Name = "TestForm", .Client = {240, 120}, .Colour = Ground, .Controls = Controls};

// A top-level window whose procedure hands every message to its controls
// first, as the game's forms do, and notes the clicks it is told of.
class FormControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Window = CreateTestWindow(L"BrikonFormControlsTest", Procedure, L"", WS_POPUP | WS_CLIPCHILDREN,
                                  {0, 0, Form.Client.Width, Form.Client.Height});
        ASSERT_NE(Window, nullptr);
        Made = std::make_unique<FormControls>(Window, Form);
        // Set last, so that messages arriving while the window and its controls are being made go
        // to DefWindowProcW.
        Current = this;
    }

    void TearDown() override {
        // Cleared first, so that the messages DestroyWindow sends no longer reach the controls,
        // which are freed only after the window is gone.
        Current = nullptr;
        DestroyWindow(Window);
        Made.reset();
    }

    // The point is in client coordinates. SendMessageW returns only when the procedure has handled
    // the message, so no message loop is needed.
    void Mouse(UINT message, POINT at) const { SendMessageW(Window, message, 0, MAKELPARAM(at.x, at.y)); }

    COLORREF PixelAt(POINT at) const {
        HDC dc = GetDC(Window);
        const COLORREF pixel = GetPixel(dc, at.x, at.y);
        ReleaseDC(Window, dc);
        return pixel;
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (Current != nullptr && Current->Made) {
            // Taken before the controls are asked, and kept as the raw wParam: the control's id in
            // the low word, the notification code in the high word.
            if (message == WM_COMMAND) {
                Current->Clicks.push_back(wParam);
                return 0;
            }
            if (const auto result = Current->Made->HandleFormMessage(message, wParam, lParam)) {
                return *result;
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND Window{nullptr};
    std::unique_ptr<FormControls> Made{};
    std::vector<WPARAM> Clicks{};
    static inline FormControlsTest* Current{nullptr};
};

TEST_F(FormControlsTest, LabelsAndImagesHaveNoWindowAndALabelFitsItsTextFromItsCorner) {
    EXPECT_EQ(Made->Control("Picture"), nullptr);
    EXPECT_EQ(Made->Control("Link"), nullptr);
    ASSERT_NE(Made->Control("Button"), nullptr);
    // The button is the first child and has no sibling after it, so it is the only child window on
    // the form.
    EXPECT_EQ(GetWindow(Window, GW_CHILD), Made->Control("Button"));
    EXPECT_EQ(GetWindow(Made->Control("Button"), GW_HWNDNEXT), nullptr);

    const RECT link = Made->Box("Link");
    EXPECT_EQ(link.left, 20);
    EXPECT_EQ(link.top, 20);
    EXPECT_GT(link.right - link.left, 0);
    EXPECT_LT(link.right - link.left, 200);  // as wide as "Open", not as the table
    Made->SetLabelText("Link", "Open the best scores");
    EXPECT_GT(Made->Box("Link").right, link.right);
    EXPECT_EQ(Made->Text("Link"), "Open the best scores");
}

struct ClickCase {
    const char* Description{};
    POINT Press{};
    POINT Release{};
    bool Clicked{};
};

// Inside the label "Open" at (20, 20); outside every label; on a label that reports no clicks.
constexpr POINT OnLink{22, 25};
constexpr POINT Elsewhere{200, 10};
constexpr POINT OnPlain{21, 62};

TEST_F(FormControlsTest, ALabelWithTheHandCursorIsClickedByAPressAndAReleaseOnIt) {
    const ClickCase cases[] = {
        {"press and release on it", OnLink, OnLink, true},
        {"pressed on it, released elsewhere", OnLink, Elsewhere, false},
        {"pressed elsewhere, released on it", Elsewhere, OnLink, false},
        {"a label without the hand cursor", OnPlain, OnPlain, false},
    };
    const int linkId = FormControls::ControlId(Form, "Link");
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.Description);
        Clicks.clear();
        Mouse(WM_LBUTTONDOWN, c.Press);
        Mouse(WM_LBUTTONUP, c.Release);
        // The click is expected as a static control would report it, with STN_CLICKED in the high
        // word, although the label has no window to send it.
        const std::vector<WPARAM> expected =
            c.Clicked ? std::vector<WPARAM>{MAKEWPARAM(linkId, STN_CLICKED)} : std::vector<WPARAM>{};
        EXPECT_EQ(Clicks, expected);
        // The capture has to be free after each pair, those that report no click included, or
        // later mouse input would still go to this window.
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(FormControlsTest, TheFormDrawsItsPicturesUnderItsLabelsOnItsGround) {
    // Red is in bits 16 to 23 here, while a COLORREF keeps it in the lowest byte; the pixel read
    // back therefore also checks the order of the colours.
    const std::vector<std::uint32_t> red(80 * 40, 0xFFFF0000u);
    Made->SetPicture("Picture", red.data(), 80, 40, false);
    ShowWindow(Window, SW_SHOWNA);
    // Sends WM_PAINT at once, so the drawing is done before the pixels are read.
    UpdateWindow(Window);
    // The picture covers x from 10 to 90 and y from 10 to 50. The point (85, 15) is on it but
    // above the label, whose top is 20, and the label's lower left corner lies over it, so finding
    // the ground there shows that the label was drawn later.
    const RECT link = Made->Box("Link");
    EXPECT_EQ(PixelAt({5, 5}), ColourRefOf(Ground));                        // the ground
    EXPECT_EQ(PixelAt({85, 15}), RGB(0xFF, 0, 0));                          // the picture
    EXPECT_EQ(PixelAt({link.left, link.bottom - 1}), ColourRefOf(Ground));  // the label's own ground, over it
}

}  // namespace
}  // namespace brikon::win32
