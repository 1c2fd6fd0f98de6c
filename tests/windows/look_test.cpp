// How the window looks, read from its pixels: white boxes in any colour
// scheme, separators that stay readable, history lines that show their whole
// pick.
#include "window_fixture.h"

#include <array>

namespace yomisuke::testing {
namespace {

// A control's client area as painted, one luminance (0 … 255) a pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<int> light;

    int at(int x, int y) const { return light[static_cast<std::size_t>(y * width + x)]; }
    // The columns that hold a dark pixel: ink.
    bool inkInColumn(int x) const {
        for (int y = 0; y < height; ++y)
            if (at(x, y) < 128)
                return true;
        return false;
    }
};

Picture picture(HWND control) {
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT box;
    GetClientRect(control, &box);
    Picture shot{box.right, box.bottom, {}};
    const HDC screen = GetDC(control);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, shot.width, shot.height);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, 0, 0, SRCCOPY);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const COLORREF c = GetPixel(memory, x, y);
            shot.light.push_back((GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100);
        }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(control, screen);
    return shot;
}

class Look : public WindowTest {
  protected:
    void SetUp() override {
        open(clock.clock(), Visibility::Shown);
        ASSERT_TRUE(waitFor([this] { return GetForegroundWindow() == form->handle(); }));
    }

    FakeClock clock{k12_34_56_789};
};

// A pick wider than its line's box in the window's font keeps the box and its
// whole text, drawn condensed: no ink reaches the edge where a cut would be.
TEST_F(Look, LongHistoryLinesAreCondensedNotCut) {
    const HWND line = control("Label10");
    for (const char* pick : {"3連単 88→88→88", "3連複 88－88－99", "2連単 1→2"}) {
        SetWindowTextW(line, windows::widen(pick).c_str());
        const Picture shot = picture(line);
        int ink = 0;
        for (int x = 0; x < shot.width; ++x)
            ink += shot.inkInColumn(x);
        EXPECT_GT(ink, 10) << pick << ": drawn";
        EXPECT_FALSE(shot.inkInColumn(shot.width - 1)) << pick << ": cut at the edge";
        EXPECT_FALSE(shot.inkInColumn(0)) << pick << ": the text starts a little in";
    }
    // A line that fits is drawn at its natural width: narrower than the box.
    SetWindowTextW(line, L"3連単 88→88→88");
    const Picture wide = picture(line);
    int lastInkOfWide = 0;
    for (int x = 0; x < wide.width; ++x)
        if (wide.inkInColumn(x))
            lastInkOfWide = x;
    EXPECT_GT(lastInkOfWide, wide.width * 3 / 4) << "condensed only as far as needed";
}

// In a dark or high-contrast scheme the slots and lines stay black on white,
// and the separators, black as designed, take the scheme's text colour.
TEST_F(Look, DarkSchemeKeepsWhiteBoxesAndReadableSeparators) {
    click("Button1");
    form->Timer1Timer();
    click("Button2");
    const std::array<int, 2> elements{COLOR_BTNFACE, COLOR_BTNTEXT};
    const std::array<COLORREF, 2> before{GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)};
    const std::array<COLORREF, 2> dark{RGB(0, 0, 0), RGB(255, 255, 255)};
    SetSysColors(2, elements.data(), dark.data());
    pump();

    const Picture slot = picture(control("Label1"));
    EXPECT_EQ(slot.at(1, 1), 255) << "white box";
    int darkInk = 0;
    for (int x = 0; x < slot.width; ++x)
        darkInk += slot.inkInColumn(x);
    EXPECT_GT(darkInk, 5) << "black number";

    // Label7's colours as Windows asks the window for them.
    const HDC dc = GetDC(control("Label7"));
    SendMessageW(form->handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(control("Label7")));
    EXPECT_EQ(GetTextColor(dc), RGB(255, 255, 255)) << "black would not read on black";
    SetSysColors(2, elements.data(), before.data());
    pump();
    SendMessageW(form->handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(control("Label7")));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0)) << "black, as designed";
    ReleaseDC(control("Label7"), dc);
}

} // namespace
} // namespace yomisuke::testing
