// How the window looks, read from its pixels: white boxes in any colour
// scheme, separators that stay readable, history lines that show their whole
// pick.
#include "gdi_objects.h"
#include "labels.h"
#include "window_fixture.h"

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>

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

// A window's client area as the screen shows it now, its children's pixels
// included: nothing is repainted first.
Picture onScreen(HWND window) {
    RECT box;
    GetClientRect(window, &box);
    Picture shot{box.right, box.bottom, {}};
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, shot.width, shot.height);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = shot.width;
    format.bmiHeader.biHeight = -shot.height; // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<RGBQUAD> pixels(static_cast<std::size_t>(shot.width * shot.height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(shot.height), pixels.data(), &format,
              DIB_RGB_COLORS);
    for (const RGBQUAD& c : pixels)
        shot.light.push_back((c.rgbRed * 30 + c.rgbGreen * 59 + c.rgbBlue * 11) / 100);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return shot;
}

// A control's client area once it has been painted afresh.
Picture picture(HWND control) {
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return onScreen(control);
}

// What a point of the field's arrows is named by.
constexpr const char* kArrows = "the field's arrows";

// The name of the control shown at a point of the window's client area. A
// group box holds its options: an option there is what shows, though the
// group box comes first in Z order (ChildWindowFromPointEx would name it).
std::string controlAt(const TForm1* form, POINT point) {
    ClientToScreen(form->handle(), &point);
    std::string group;
    for (const form::Component& c : form::components()) {
        if (c.kind == form::Kind::Timer || !IsWindowVisible(form->control(c.id)))
            continue;
        RECT box;
        GetWindowRect(form->control(c.id), &box);
        if (!PtInRect(&box, point))
            continue;
        if (c.kind != form::Kind::GroupBox)
            return std::string(c.name);
        group = c.name;
    }
    RECT arrows;
    GetWindowRect(form->spinArrows(), &arrows);
    if (PtInRect(&arrows, point))
        return kArrows;
    return group.empty() ? "the window" : group;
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
    const HWND line = control(form::kHistoryLines[0]);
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

// A difference is told by the control that shows there: an option inside
// its group box, not the group box.
TEST_F(Look, APointIsNamedByTheControlShownThere) {
    for (const form::Component& c : form::components()) {
        if (c.kind == form::Kind::Timer || !c.visible)
            continue;
        RECT box;
        GetWindowRect(control(c.id), &box);
        MapWindowPoints(nullptr, form->handle(), reinterpret_cast<POINT*>(&box), 2);
        // Inside the frame's edge: a group box's middle holds no option.
        const POINT inside = c.kind == form::Kind::GroupBox ? POINT{box.left + 2, box.top + 8}
                                                           : POINT{(box.left + box.right) / 2,
                                                                   (box.top + box.bottom) / 2};
        EXPECT_EQ(controlAt(form.get(), inside), c.name);
    }
    RECT arrows;
    GetWindowRect(form->spinArrows(), &arrows);
    MapWindowPoints(nullptr, form->handle(), reinterpret_cast<POINT*>(&arrows), 2);
    EXPECT_EQ(controlAt(form.get(), {(arrows.left + arrows.right) / 2, arrows.top + 2}), kArrows);
    EXPECT_EQ(controlAt(form.get(), {1, 1}), "the window");
}

// The room before a line's text scales with the resolution, as the text does.
TEST_F(Look, TheLinesIndentScales) {
    for (const UINT newDpi : {144u, 192u}) {
        RECT suggested;
        GetWindowRect(form->handle(), &suggested);
        SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi),
                     reinterpret_cast<LPARAM>(&suggested));
        const HWND line = control(form::kHistoryLines[0]);
        const wchar_t pick[] = L"2連単 1→2";
        SetWindowTextW(line, pick);
        const Picture shot = picture(line);
        // The same text in the same font, drawn from the box's very edge.
        const HDC screen = GetDC(line);
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, shot.width, shot.height);
        const HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
        const HGDIOBJ previousFont =
            SelectObject(memory, reinterpret_cast<HFONT>(SendMessageW(line, WM_GETFONT, 0, 0)));
        RECT box{0, 0, shot.width, shot.height};
        FillRect(memory, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(memory, RGB(0, 0, 0));
        SetBkMode(memory, TRANSPARENT);
        DrawTextW(memory, pick, -1, &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        int reference = shot.width;
        for (int x = 0; x < shot.width && reference == shot.width; ++x)
            for (int y = 0; y < shot.height; ++y)
                if (GetRValue(GetPixel(memory, x, y)) < 128) {
                    reference = x;
                    break;
                }
        SelectObject(memory, previousFont);
        SelectObject(memory, previousBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(line, screen);
        int firstInk = 0;
        while (firstInk < shot.width && !shot.inkInColumn(firstInk))
            ++firstInk;
        EXPECT_EQ(firstInk - reference, windows::scaled(form::kLineTextIndent, newDpi)) << newDpi;
    }
}

// Each new long text is condensed in a font of its own, which the line lets
// go of when the next one comes: 200 picks hold no more GDI objects than a
// few (Windows stops a program at 10,000).
TEST_F(Look, CondensedFontsAreLetGo) {
    const HWND line = control(form::kHistoryLines[0]);
    SetWindowTextW(line, L"3連単 88→88→88");
    const int before = gdiObjects();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 200; ++i) {
        const std::wstring pick = L"3連単 " + std::to_wstring(80 + i % 19) + L"→88→88";
        SetWindowTextW(line, pick.c_str());
        UpdateWindow(line);
    }
    EXPECT_LT(gdiObjects() - before, 10) << "GDI objects held after 200 long picks";
}

// In a dark or high-contrast scheme the slots and lines stay black on white,
// and the separators, black as designed, take the scheme's text colour.
TEST_F(Look, DarkSchemeKeepsWhiteBoxesAndReadableSeparators) {
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);
    const std::array<int, 2> elements{COLOR_BTNFACE, COLOR_BTNTEXT};
    const std::array<COLORREF, 2> before{GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)};
    const std::array<COLORREF, 2> dark{RGB(0, 0, 0), RGB(255, 255, 255)};
    SetSysColors(2, elements.data(), dark.data());
    pump();

    const Picture slot = picture(control(form::kSlots[0]));
    EXPECT_EQ(slot.at(1, 1), 255) << "white box";
    int darkInk = 0;
    for (int x = 0; x < slot.width; ++x)
        darkInk += slot.inkInColumn(x);
    EXPECT_GT(darkInk, 5) << "black number";

    // Label7's colours as Windows asks the window for them.
    const HDC dc = GetDC(control(form::kSeparators[0]));
    SendMessageW(form->handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(control(form::kSeparators[0])));
    EXPECT_EQ(GetTextColor(dc), RGB(255, 255, 255)) << "black would not read on black";
    SetSysColors(2, elements.data(), before.data());
    pump();
    SendMessageW(form->handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(control(form::kSeparators[0])));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0)) << "black, as designed";
    ReleaseDC(control(form::kSeparators[0]), dc);
}

// Printed (PrintWindow, a parent drawing its children, an animation), a
// white box comes out as it shows on the screen: the same routine paints both.
TEST_F(Look, WhiteBoxesPrintAsTheyShow) {
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);
    setText(form::kHistoryLines[0], "3連単 88→88→88");
    for (const form::LabelId id : {form::kSlots[0], form::kHistoryLines[0]}) {
        const HWND label = control(id);
        const Picture shown = picture(label);
        const HDC screen = GetDC(label);
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, shown.width, shown.height);
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        RECT all{0, 0, shown.width, shown.height};
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        SendMessageW(label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        int differing = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                const COLORREF c = GetPixel(memory, x, y);
                differing += (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100 !=
                             shown.at(x, y);
            }
        EXPECT_EQ(differing, 0) << id;
        SelectObject(memory, previous);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(label, screen);
    }
}

// Wine keeps no high-contrast setting: the window reads this one instead.
bool highContrastOn = false;

// In high contrast the boxes take the scheme's window and text colours, from
// the moment Windows says the scheme changed, whichever way it says so; and
// back.
TEST_F(Look, HighContrastBoxesTakeTheSchemesColours) {
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);
    windows::readHighContrastFrom([] { return highContrastOn; });
    const std::array<int, 2> elements{COLOR_WINDOW, COLOR_WINDOWTEXT};
    const std::array<COLORREF, 2> before{GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)};
    const std::array<COLORREF, 2> scheme{RGB(0, 0, 0), RGB(255, 255, 0)};
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
    } changes[] = {
        {"WM_SETTINGCHANGE", WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST},
        {"WM_SYSCOLORCHANGE", WM_SYSCOLORCHANGE, 0},
        {"WM_THEMECHANGED", WM_THEMECHANGED, 0},
    };
    // The scheme's colours first: the change to them is told on its own.
    SetSysColors(2, elements.data(), scheme.data());
    pump();
    for (const auto& change : changes) {
        highContrastOn = true;
        SendMessageW(form->handle(), change.message, change.wParam, 0);
        pump();
        const Picture dark = onScreen(control(form::kHistoryLines[0]));
        highContrastOn = false;
        SendMessageW(form->handle(), change.message, change.wParam, 0);
        pump();
        const Picture light = onScreen(control(form::kHistoryLines[0]));
        EXPECT_EQ(dark.at(dark.width - 2, 1), 0) << change.name << ": the scheme's window colour";
        int yellowInk = 0;
        for (const int l : dark.light)
            yellowInk += l > 200;
        EXPECT_GT(yellowInk, 10) << change.name << ": the scheme's text colour";
        EXPECT_EQ(light.at(light.width - 2, 1), 255) << change.name << ": white again";
    }
    SetSysColors(2, elements.data(), before.data());
    windows::readHighContrastFrom(nullptr);
    pump();
}

// Erasing, as a settings broadcast brings it: the window and its controls
// each count, and the window's own erase says whether it reached under a
// control.
std::map<HWND, int> erased;
bool erasedUnderAControl = false;
const TForm1* watched = nullptr;
LRESULT CALLBACK countErasing(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && watched && call->message == WM_ERASEBKGND &&
        (call->hwnd == watched->handle() || GetParent(call->hwnd) == watched->handle())) {
        ++erased[call->hwnd];
        const auto dc = reinterpret_cast<HDC>(call->wParam);
        // Its own erase; a themed control asks its parent to draw the
        // background under it in the control's own DC (DrawThemeParentBackground).
        if (call->hwnd == watched->handle() && WindowFromDC(dc) == watched->handle()) {
            for (const form::Component& c : form::components()) {
                if (c.kind == form::Kind::Timer || c.kind == form::Kind::GroupBox || !c.visible)
                    continue;
                RECT box;
                GetWindowRect(watched->control(c.id), &box);
                MapWindowPoints(nullptr, watched->handle(), reinterpret_cast<POINT*>(&box), 2);
                InflateRect(&box, -1, -1);
                erasedUnderAControl |= RectVisible(dc, &box) != FALSE;
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Settings that leave the window as it looks repaint nothing; those that
// change it repaint, and never under the controls.
TEST_F(Look, OnlySettingsThatChangeTheLookRepaint) {
    const struct {
        const char* name;
        WPARAM setting;
        const wchar_t* area;
        bool repaints;
    } cases[] = {
        {"environment", 0, L"Environment", false},
        {"locale", 0, L"intl", false},
        {"accent colour", 0, L"ImmersiveColorSet", false},
        {"policy", 0, L"Policy", false},
        {"the wallpaper", SPI_SETDESKWALLPAPER, nullptr, false},
        {"high contrast", SPI_SETHIGHCONTRAST, nullptr, true},
        {"the frame's metrics and fonts", SPI_SETNONCLIENTMETRICS, nullptr, true},
        {"font smoothing", SPI_SETFONTSMOOTHING, nullptr, true},
        {"the resolution", SPI_SETLOGICALDPIOVERRIDE, nullptr, true},
    };
    EXPECT_TRUE(GetWindowLongPtrW(form->handle(), GWL_STYLE) & WS_CLIPCHILDREN);
    const HHOOK hook =
        SetWindowsHookExW(WH_CALLWNDPROC, countErasing, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    watched = form.get();
    for (const auto& c : cases) {
        UpdateWindow(form->handle());
        pump();
        erased.clear();
        erasedUnderAControl = false;
        SendMessageW(form->handle(), WM_SETTINGCHANGE, c.setting,
                     reinterpret_cast<LPARAM>(c.area));
        RedrawWindow(form->handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        pump();
        int total = 0;
        for (const auto& [window, times] : erased)
            total += times;
        if (c.repaints) {
            EXPECT_GT(erased[form->handle()], 0) << c.name;
            EXPECT_FALSE(erasedUnderAControl) << c.name;
        } else {
            EXPECT_EQ(total, 0) << c.name;
        }
    }
    watched = nullptr;
    UnhookWindowsHookEx(hook);
}

// What the screen shows right after each thing a user does is what the window
// paints when asked to paint it all: a control that paints on its own, outside
// its paint routine, shows here as a difference. At the design's resolution
// and at one and a half times it.
class AsSeen : public Look, public ::testing::WithParamInterface<UINT> {
  protected:
    void SetUp() override {
        Look::SetUp();
        // The pointer off the window: nothing lights up under it.
        SetCursorPos(0, 0);
        if (GetParam() != dpi()) {
            RECT place;
            GetWindowRect(form->handle(), &place);
            SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(GetParam(), GetParam()),
                         reinterpret_cast<LPARAM>(&place));
        }
        SetFocus(control(form::kStartButton));
        pump();
    }

    // The controls whose pixels differ between the screen as it is and the
    // window painted afresh.
    std::string paintedOnTheirOwn() {
        pump();
        const Picture seen = onScreen(form->handle());
        RedrawWindow(form->handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const Picture painted = onScreen(form->handle());
        std::set<std::string> differing;
        for (int y = 0; y < seen.height; ++y)
            for (int x = 0; x < seen.width; ++x)
                if (seen.at(x, y) != painted.at(x, y))
                    differing.insert(controlAt(form.get(), {x, y}));
        std::string names;
        for (const std::string& name : differing)
            names += name + " ";
        return names;
    }
};

TEST_P(AsSeen, EveryActionIsShownAsTheWindowPaintsIt) {
    // The clock's draws below 42 are 21, 12 and 15: the longest picks.
    SetWindowTextW(control(form::kMaximumField), L"42");
    const struct {
        const char* action;
        std::function<void()> act;
    } actions[] = {
        {"the kind changed", [&] { click(kindButton(BetKind::ThreeInOrder)); }},
        {"START", [&] { click(form::kStartButton); }},
        {"ticks",
         [&] {
             for (int i = 0; i < 3; ++i)
                 form->Timer1Timer();
         }},
        {"STOP", [&] { click(form::kStopButton); }},
        {"a second pick",
         [&] {
             click(form::kStartButton);
             form->Timer1Timer();
             click(form::kStopButton);
         }},
        {"a long pick in every line",
         [&] {
             click(kindButton(BetKind::ThreeAnyOrder));
             for (int i = 0; i < 10; ++i) {
                 click(form::kStartButton);
                 form->Timer1Timer();
                 click(form::kStopButton);
             }
         }},
        {"repeats allowed",
         [&] {
             ASSERT_EQ(text(form::kHistoryLines[0]), "3連複 12－15－21") << "the picks were made";
             click(form::kRepeatsButton);
         }},
        {"RESET", [&] { click(form::kResetButton); }},
        {"the resolution changed",
         [&] {
             RECT place;
             GetWindowRect(form->handle(), &place);
             const UINT other = GetParam() == 96 ? 144 : 96;
             SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(other, other),
                          reinterpret_cast<LPARAM>(&place));
         }},
    };
    for (const auto& a : actions) {
        a.act();
        EXPECT_EQ(paintedOnTheirOwn(), "") << "after " << a.action;
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, AsSeen, ::testing::Values(96u, 144u),
                         [](const auto& dpi) { return std::to_string(dpi.param) + "dpi"; });

} // namespace
} // namespace yomisuke::testing
