// The window as designed: every component a control of the right kind, in
// its place at the window's resolution, with its caption, font and state;
// a fixed window centred on the primary screen; Tab and the keys of a dialog.
#include "controls.h"
#include "fonts.h"
#include "gdi_objects.h"
#include "window_fixture.h"

#include <commctrl.h>
#include <dwmapi.h>

#include <stdexcept>

namespace yomisuke::testing {
namespace {

std::string className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return windows::narrow(name);
}

// Where a component goes, in design units at the window's resolution: inside
// its group box, if any.
RECT designedBox(const form::Component& c, UINT dpi) {
    form::Rect place = c.bounds;
    if (c.parent) {
        place.left += form::component(*c.parent).bounds.left;
        place.top += form::component(*c.parent).bounds.top;
    }
    return windows::scaledRect(place, dpi);
}

// The window's client area as designed, at a resolution.
SIZE designedClient(UINT dpi) {
    return {windows::scaled(form::kWindow.clientWidth, dpi),
            windows::scaled(form::kWindow.clientHeight, dpi)};
}

// The shown controls of a designed size that keep their left and bottom
// edges exactly at a resolution: those into whose box no control below
// reaches (the upper one gives way). Labels that fit their text take its
// size instead.
std::vector<form::Id> untrimmed(UINT dpi) {
    const auto placed = [](const form::Component& c) {
        return c.kind != form::Kind::Timer && c.kind != form::Kind::GroupBox && c.visible;
    };
    std::vector<form::Id> ids;
    for (const form::Component& c : form::components()) {
        if (!placed(c) || (c.kind == form::Kind::Label && c.size == form::Size::FitsText))
            continue;
        const RECT box = designedBox(c, dpi);
        const bool reachedFromBelow =
            std::ranges::any_of(form::components(), [&](const form::Component& o) {
                RECT common;
                const RECT other = designedBox(o, dpi);
                return o.id != c.id && placed(o) && IntersectRect(&common, &box, &other) &&
                       other.top > box.top &&
                       common.right - common.left >= common.bottom - common.top;
            });
        if (!reachedFromBelow)
            ids.push_back(c.id);
    }
    return ids;
}

// The design's tab stops in Tab's order: each group of options at its
// checked button, as the window starts.
std::vector<form::Id> designedTabStops() {
    std::vector<form::Id> stops;
    for (const form::Id id : form::kTabOrder)
        if (form::component(id).kind != form::Kind::RadioButton || form::component(id).checked)
            stops.push_back(id);
    return stops;
}

class Window : public WindowTest {
  protected:
    void SetUp() override { open(clock.clock()); }

    RECT placeInClient(form::Id id) const {
        RECT box;
        GetWindowRect(control(id), &box);
        MapWindowPoints(nullptr, form->handle(), reinterpret_cast<POINT*>(&box), 2);
        return box;
    }

    RECT arrowsInClient() const {
        RECT arrows;
        GetWindowRect(form->spinArrows(), &arrows);
        MapWindowPoints(nullptr, form->handle(), reinterpret_cast<POINT*>(&arrows), 2);
        return arrows;
    }

    // A control where its component's box puts it at the window's
    // resolution: designed boxes exactly, labels that fit their text from
    // where designed; the field's box holds its arrows at its right.
    void expectPlacedAsDesigned(const form::Component& c, UINT at) const {
        const RECT designed = designedBox(c, at);
        RECT box = placeInClient(c.id);
        if (c.kind == form::Kind::SpinField) {
            const RECT arrows = arrowsInClient();
            EXPECT_EQ(arrows.left, box.right) << "the arrows at the field's right, at " << at;
            EXPECT_EQ(arrows.top, box.top) << at;
            EXPECT_EQ(arrows.bottom, box.bottom) << at;
            box.right = arrows.right;
        }
        // Where a designed box reaches into the next control by a pixel or
        // two, it ends there (see NoTwoControlsOverlapAtAnyResolution).
        EXPECT_EQ(box.top, designed.top) << c.name << " at " << at;
        if (c.kind == form::Kind::Label && c.size == form::Size::FitsText) {
            EXPECT_TRUE(box.left == designed.left || box.right <= designed.right)
                << c.name << " at " << at;
            EXPECT_GT(box.right, box.left) << c.name << " at " << at;
            EXPECT_GT(box.bottom, box.top) << c.name << " at " << at;
        } else {
            const int overlap = windows::scaled(1, at) + 1;
            EXPECT_EQ(box.left, designed.left) << c.name << " at " << at;
            EXPECT_GE(box.right, designed.right - overlap) << c.name << " at " << at;
            EXPECT_LE(box.right, designed.right) << c.name << " at " << at;
            EXPECT_GE(box.bottom, designed.bottom - overlap) << c.name << " at " << at;
            EXPECT_LE(box.bottom, designed.bottom) << c.name << " at " << at;
        }
    }

    void moveToResolution(UINT newDpi) {
        RECT suggested;
        GetWindowRect(form->handle(), &suggested);
        SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi),
                     reinterpret_cast<LPARAM>(&suggested));
    }

    FakeClock clock{k12_34_56_789};
};

TEST_F(Window, EveryComponentIsAControlAsDesigned) {
    int controls = 0;
    for (const form::Component& c : form::components()) {
        const std::string name(c.name);
        if (c.kind == form::Kind::Timer) {
            EXPECT_EQ(control(c.id), nullptr) << "Timer1 is no window";
            EXPECT_FALSE(form->spinning()) << "Timer1 starts disabled";
            continue;
        }
        const HWND window = control(c.id);
        ASSERT_TRUE(IsWindow(window)) << name;
        ++controls;
        EXPECT_EQ(GetParent(window), form->handle()) << name;
        // Its ID is 100 plus its place in the design, for other processes.
        const int id = 100 + static_cast<int>(&c - form::components().data());
        EXPECT_EQ(GetDlgCtrlID(window), id) << name;
        EXPECT_EQ(GetDlgItem(form->handle(), id), window) << name;

        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        switch (c.kind) {
        case form::Kind::Label:
            EXPECT_EQ(className(window), "Static") << name;
            break;
        case form::Kind::PushButton:
            EXPECT_EQ(className(window), "Button") << name;
            EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON) << name << ": no default button";
            break;
        case form::Kind::GroupBox:
            EXPECT_EQ(className(window), "Button") << name;
            EXPECT_EQ(style & BS_TYPEMASK, BS_GROUPBOX) << name;
            break;
        case form::Kind::RadioButton:
            EXPECT_EQ(className(window), "Button") << name;
            EXPECT_EQ(style & BS_TYPEMASK, BS_AUTORADIOBUTTON) << name;
            EXPECT_EQ(checked(*form::as<form::Kind::RadioButton>(c.id)), c.checked) << name;
            break;
        case form::Kind::SpinField:
            EXPECT_EQ(className(window), "Edit") << name;
            EXPECT_EQ(className(form->spinArrows()), "msctls_updown32");
            break;
        case form::Kind::Timer:
            break;
        }
        EXPECT_EQ((style & WS_VISIBLE) != 0, c.visible) << name;
        const std::string shown = text(c.id);
        if (c.kind == form::Kind::SpinField)
            EXPECT_EQ(shown, std::to_string(form::kMaximumRange.value)) << name;
        else
            EXPECT_EQ(shown, c.caption) << name;
        expectPlacedAsDesigned(c, dpi());
    }
    // No other window in it but the field's arrows.
    int children = 0;
    for (HWND child = GetWindow(form->handle(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        ++children;
    EXPECT_EQ(children, controls + 1);
}

// At start: empty slots, the signs between them, なし and ２連単式, the
// field's first value, ten empty lines by their row numbers, the last draws
// hidden.
TEST_F(Window, StartsAsDesigned) {
    for (const auto slot : form::kSlots)
        EXPECT_EQ(text(slot), "") << slot;
    for (const auto draw : form::kLastDraws) {
        EXPECT_EQ(text(draw), form::component(draw).caption) << draw;
        EXPECT_FALSE(IsWindowVisible(control(draw))) << draw;
    }
    for (const auto separator : form::kSeparators)
        EXPECT_EQ(text(separator), form::component(separator).caption) << separator;
    for (std::size_t row = 0; row < form::kHistoryLines.size(); ++row) {
        EXPECT_EQ(text(form::kHistoryLines[row]), "") << row + 1;
        EXPECT_EQ(text(form::kRowNumbers[row]), form::component(form::kRowNumbers[row]).caption)
            << row + 1;
    }
    EXPECT_TRUE(checked(form::kNoRepeatsButton));
    EXPECT_FALSE(checked(form::kRepeatsButton));
    for (const form::KindButton& kind : form::kKindButtons)
        EXPECT_EQ(checked(kind.button), kind.kind == BetKind::TwoInOrder) << kind.button;
    EXPECT_EQ(text(form::kMaximumField), std::to_string(form::kMaximumRange.value));
}

TEST_F(Window, IsAFixedWindowWithTheDesignedTitleAndClientArea) {
    EXPECT_EQ(windows::narrow(windows::windowText(form->handle())), form::kWindow.caption);
    EXPECT_EQ(className(form->handle()), "TForm1");
    const LONG_PTR style = GetWindowLongPtrW(form->handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX) << "no maximize box";
    EXPECT_FALSE(style & WS_THICKFRAME) << "the user cannot resize it";
    RECT client;
    GetClientRect(form->handle(), &client);
    EXPECT_EQ(client.right, designedClient(dpi()).cx);
    EXPECT_EQ(client.bottom, designedClient(dpi()).cy);
    EXPECT_NE(GetClassLongPtrW(form->handle(), GCLP_HICON), 0) << "the program's icon";
}

// Centred by its outer frame on the primary screen, top before left, halves
// truncated; wherever it was before FormCreate.
TEST_F(Window, FormCreateCentresTheWindowOnThePrimaryScreen) {
    SetWindowPos(form->handle(), nullptr, -50, 700, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    form->FormCreate();
    RECT window;
    GetWindowRect(form->handle(), &window);
    RECT frame = window;
    if (FAILED(DwmGetWindowAttribute(form->handle(), DWMWA_EXTENDED_FRAME_BOUNDS, &frame,
                                     sizeof frame)))
        frame = window;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(frame.left, (screenWidth - (frame.right - frame.left)) / 2);
    EXPECT_EQ(frame.top, (screenHeight - (frame.bottom - frame.top)) / 2);
    EXPECT_GT(frame.bottom - frame.top, designedClient(dpi()).cy) << "the frame counts";
}

// Each control in its component's font, at the window's resolution.
TEST_F(Window, FontsAreTheDesignsAtTheWindowsResolution) {
    for (const form::Component& c : form::components()) {
        if (c.kind == form::Kind::Timer)
            continue;
        const auto font = reinterpret_cast<HFONT>(SendMessageW(control(c.id), WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr) << c.name;
        LOGFONTW description{};
        GetObjectW(font, sizeof description, &description);
        EXPECT_EQ(description.lfHeight, -windows::scaled(c.font.pixelHeight, dpi())) << c.name;
        EXPECT_EQ(description.lfWeight, c.font.bold ? FW_BOLD : FW_NORMAL) << c.name;
        EXPECT_EQ(description.lfQuality, DEFAULT_QUALITY) << c.name << ": smoothed as the user set";
        EXPECT_EQ(std::wstring(description.lfFaceName), windows::installedFace(c.font)) << c.name;
    }
    // On Wine, fontconfig's Japanese fonts: the IPA Gothics.
    const std::string face = windows::narrow(windows::installedFace(form::kSlotFont));
    EXPECT_TRUE(face == form::kSlotFont.family || face == "MS Gothic" || face == "IPAGothic")
        << face;
}

// Two-digit numbers fit the slots: their ink, centred, inside the white box.
TEST_F(Window, TwoDigitNumbersFitTheSlots) {
    for (const auto id : form::kSlots) {
        const HWND slot = control(id);
        RECT box;
        GetClientRect(slot, &box);
        const HDC dc = GetDC(slot);
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(slot, WM_GETFONT, 0, 0)));
        for (const wchar_t* number : {L"88", L"99", L"00"}) {
            SIZE extent{};
            GetTextExtentPoint32W(dc, number, 2, &extent);
            ABC first{};
            ABC last{};
            GetCharABCWidthsW(dc, number[0], number[0], &first);
            GetCharABCWidthsW(dc, number[1], number[1], &last);
            const int inkLeft = (box.right - extent.cx) / 2 + first.abcA;
            const int inkRight = inkLeft + extent.cx - first.abcA - last.abcC;
            EXPECT_GE(inkLeft, 0) << id;
            EXPECT_LE(inkRight, box.right) << id;
            EXPECT_LE(extent.cy, box.bottom + windows::scaled(4, dpi())) << id;
        }
        ReleaseDC(slot, dc);
    }
}

// At another resolution the window and every control scale from the design's
// 96-DPI units, and the fonts with them; and back.
TEST_F(Window, ScalesWithTheMonitorsResolution) {
    const UINT before = dpi();
    for (const UINT newDpi : {144u, before}) {
        moveToResolution(newDpi);
        RECT client;
        GetClientRect(form->handle(), &client);
        EXPECT_EQ(client.right, designedClient(newDpi).cx) << newDpi;
        EXPECT_EQ(client.bottom, designedClient(newDpi).cy) << newDpi;
        for (const form::Component& c : form::components())
            if (c.kind != form::Kind::Timer)
                expectPlacedAsDesigned(c, newDpi);
        // Boxes that reach into no other keep their designed edges exactly.
        const std::vector<form::Id> exact = untrimmed(newDpi);
        ASSERT_GE(exact.size(), 10u) << newDpi;
        for (const form::Id id : exact) {
            const RECT designed = designedBox(form::component(id), newDpi);
            const RECT box = placeInClient(id);
            EXPECT_EQ(box.left, designed.left) << id << " at " << newDpi;
            EXPECT_EQ(box.bottom, designed.bottom) << id << " at " << newDpi;
        }
        // The spin arrows take a scroll bar's width of the design, scaled.
        const RECT arrows = arrowsInClient();
        const RECT field = designedBox(form::component(form::kMaximumField), newDpi);
        EXPECT_EQ(arrows.right - arrows.left, windows::scaled(17, newDpi)) << newDpi;
        EXPECT_EQ(arrows.right, field.right) << "the arrows end the field's box at " << newDpi;
        LOGFONTW slotFont{};
        GetObjectW(
            reinterpret_cast<HFONT>(SendMessageW(control(form::kSlots[0]), WM_GETFONT, 0, 0)),
            sizeof slotFont, &slotFont);
        EXPECT_EQ(slotFont.lfHeight, -windows::scaled(form::kSlotFont.pixelHeight, newDpi))
            << newDpi;
    }
    EXPECT_EQ(designedClient(144).cx, form::kWindow.clientWidth * 3 / 2) << "150 %";
}

// No control reaches into another at any resolution, so none paints over
// another's edge (only a group box holds its options), and the row number
// "10" stands apart from its line as the others do.
TEST_F(Window, NoTwoControlsOverlapAtAnyResolution) {
    const UINT before = dpi();
    const form::Id tenth = form::kHistoryLines.back();
    const form::Id ten = form::kRowNumbers.back();
    const form::Id nine = form::kRowNumbers[form::kRowNumbers.size() - 2];
    for (const UINT newDpi : {96u, 120u, 144u, 168u, 192u, before}) {
        moveToResolution(newDpi);
        std::vector<std::pair<std::string, RECT>> shown;
        for (const form::Component& c : form::components())
            if (c.kind != form::Kind::Timer && c.kind != form::Kind::GroupBox && c.visible)
                shown.emplace_back(c.name, placeInClient(c.id));
        shown.emplace_back("the arrows", arrowsInClient());
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                RECT common;
                EXPECT_FALSE(IntersectRect(&common, &shown[i].second, &shown[j].second))
                    << shown[i].first << " and " << shown[j].first << " at " << newDpi;
            }
        EXPECT_GE(placeInClient(tenth).left - placeInClient(ten).right, windows::scaled(1, newDpi))
            << "a gap before line 10 at " << newDpi;
        EXPECT_EQ(placeInClient(ten).right, placeInClient(nine).right)
            << "10 ends where 9 ends, at " << newDpi;
    }
}

// The title bar's and the taskbar's icons at the window's resolution, made
// again when it changes.
TEST_F(Window, IconsAreDrawnForTheWindowsResolution) {
    const auto side = [this](WPARAM which) {
        const auto icon =
            reinterpret_cast<HICON>(SendMessageW(form->handle(), WM_GETICON, which, 0));
        ICONINFO info{};
        if (!icon || !GetIconInfo(icon, &info))
            return 0;
        BITMAP bitmap{};
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        return static_cast<int>(bitmap.bmWidth);
    };
    const UINT before = dpi();
    for (const UINT newDpi : {before, 120u, 144u, 192u, before}) {
        RECT suggested;
        GetWindowRect(form->handle(), &suggested);
        SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi),
                     reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(side(ICON_SMALL), GetSystemMetricsForDpi(SM_CXSMICON, newDpi)) << newDpi;
        EXPECT_EQ(side(ICON_BIG), GetSystemMetricsForDpi(SM_CXICON, newDpi)) << newDpi;
    }
}

// Windows asks the size the window will take at a new resolution before it
// moves there (Per-Monitor V2; Wine 8 runs the window as V1, and never asks):
// the client area exactly scaled, the frame at its own measure.
TEST_F(Window, TellsItsSizeAtANewResolution) {
    for (const UINT newDpi : {120u, 144u, 192u}) {
        SIZE size{1, 1};
        EXPECT_TRUE(SendMessageW(form->handle(), WM_GETDPISCALEDSIZE, newDpi,
                                 reinterpret_cast<LPARAM>(&size)))
            << newDpi;
        RECT outer{0, 0, designedClient(newDpi).cx, designedClient(newDpi).cy};
        AdjustWindowRectExForDpi(
            &outer, static_cast<DWORD>(GetWindowLongPtrW(form->handle(), GWL_STYLE)), FALSE,
            static_cast<DWORD>(GetWindowLongPtrW(form->handle(), GWL_EXSTYLE)), newDpi);
        EXPECT_EQ(size.cx, outer.right - outer.left) << newDpi;
        EXPECT_EQ(size.cy, outer.bottom - outer.top) << newDpi;
    }
}

// The icons made for each resolution are let go of at the next: moving
// between monitors many times holds no more GDI objects than once.
TEST_F(Window, IconsAreLetGoAtEachNewResolution) {
    const auto moveTo = [this](UINT newDpi) {
        RECT suggested;
        GetWindowRect(form->handle(), &suggested);
        SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi),
                     reinterpret_cast<LPARAM>(&suggested));
    };
    const UINT start = dpi();
    moveTo(144);
    moveTo(start);
    const int before = gdiObjects();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 25; ++i) {
        moveTo(144);
        moveTo(start);
    }
    EXPECT_LT(gdiObjects() - before, 10) << "GDI objects held after 50 changes";
}

// A suggested place that is not where the window is: the window goes there.
TEST_F(Window, ANewResolutionPutsTheWindowWhereWindowsSuggests) {
    RECT now;
    GetWindowRect(form->handle(), &now);
    const RECT suggested{now.left + 37, now.top + 23, now.left + 37 + 500, now.top + 23 + 700};
    SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT moved;
    GetWindowRect(form->handle(), &moved);
    EXPECT_EQ(moved.left, suggested.left);
    EXPECT_EQ(moved.top, suggested.top);
    RECT client;
    GetClientRect(form->handle(), &client);
    EXPECT_EQ(client.right, designedClient(144).cx)
        << "the size is the design's, not the suggestion's";
}

// Started minimized, as a shortcut set to "Minimized" starts it: nothing is
// moved while it is an icon, and restored, it is centred.
TEST_F(Window, StartedMinimizedIsCentredWhenRestored) {
    const auto centred = [this] {
        RECT box;
        GetWindowRect(form->handle(), &box);
        return box.left == (GetSystemMetrics(SM_CXSCREEN) - (box.right - box.left)) / 2 &&
               box.top == (GetSystemMetrics(SM_CYSCREEN) - (box.bottom - box.top)) / 2;
    };
    // Moved while hidden, as though by some earlier placement.
    SetWindowPos(form->handle(), nullptr, 5, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(form->handle(), SW_SHOWMINNOACTIVE);
    pump();
    ASSERT_TRUE(IsIconic(form->handle()));
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(form->handle(), &placement);
    EXPECT_EQ(placement.rcNormalPosition.left, 5) << "not moved while an icon";
    ShowWindow(form->handle(), SW_RESTORE);
    EXPECT_TRUE(waitFor([&] { return !IsIconic(form->handle()) && centred(); }));
    ShowWindow(form->handle(), SW_HIDE);
}

// A window whose making fails part way (here Windows refuses the spin
// arrows) is gone with the error: nothing is left to call into the half-made
// window object after it.
HHOOK refuser = nullptr;
LRESULT CALLBACK refuseArrows(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const auto* made = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
        const LPCWSTR name = made->lpcs->lpszClass;
        if (!IS_INTRESOURCE(name) && lstrcmpiW(name, UPDOWN_CLASSW) == 0)
            return 1;
    }
    return CallNextHookEx(refuser, code, wParam, lParam);
}

TEST(WindowMaking, AFailureLeavesNoWindowBehind) {
    const auto windows = [] {
        int found = 0;
        for (HWND w = FindWindowW(L"TForm1", nullptr); w;
             w = FindWindowExW(nullptr, w, L"TForm1", nullptr))
            ++found;
        return found;
    };
    const int before = windows();
    refuser = SetWindowsHookExW(WH_CBT, refuseArrows, nullptr, GetCurrentThreadId());
    ASSERT_NE(refuser, nullptr);
    EXPECT_THROW(TForm1 form(systemTimeOfDayMs), std::runtime_error);
    UnhookWindowsHookEx(refuser);
    EXPECT_EQ(windows(), before);
    // What came for it is handled by nothing of it.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    TForm1 form(systemTimeOfDayMs);
    EXPECT_EQ(windows(), before + 1) << "made again without the refusal";
}

class ShownWindow : public WindowTest {
  protected:
    void SetUp() override {
        open(clock.clock(), Visibility::Shown);
        ASSERT_TRUE(waitFor([this] { return GetForegroundWindow() == form->handle(); }));
    }

    FakeClock clock{k12_34_56_789};
};

TEST_F(ShownWindow, TabVisitsTheControlsInTheDesignedOrder) {
    const std::vector<form::Id> stops = designedTabStops();
    EXPECT_EQ(focusedControl(), stops.front()) << "the first in Tab order has the focus";
    // Tab enters an option group at its checked button, and comes round.
    for (std::size_t step = 1; step <= stops.size(); ++step) {
        ASSERT_TRUE(press(VK_TAB));
        EXPECT_EQ(focusedControl(), stops[step % stops.size()]) << "Tab " << step;
    }
    // The arrow keys move within a group and check the button they reach,
    // which then is the group's tab stop.
    SetFocus(control(form::Id::RadioButton3));
    ASSERT_TRUE(press(VK_DOWN));
    EXPECT_EQ(focusedControl(), form::Id::RadioButton4);
    EXPECT_TRUE(checked(form::Id::RadioButton4));
    EXPECT_FALSE(checked(form::Id::RadioButton3));
    SetFocus(control(form::kMaximumField));
    ASSERT_TRUE(press(VK_TAB, {VK_SHIFT}));
    EXPECT_EQ(focusedControl(), form::Id::RadioButton4);
    ASSERT_TRUE(press(VK_RIGHT));
    EXPECT_EQ(focusedControl(), form::Id::RadioButton5) << "right goes on through the group";
    EXPECT_TRUE(checked(form::Id::RadioButton5));
}

// No button is the window's default: a push button shows the default frame
// only while it has the focus, as in a dialog, and never two at once.
TEST_F(ShownWindow, OnlyTheFocusedButtonShowsTheDefaultFrame) {
    const auto defaults = [this] {
        std::string shown;
        for (const form::Component& c : form::components())
            if (c.kind == form::Kind::PushButton &&
                (GetWindowLongPtrW(control(c.id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                shown += (shown.empty() ? "" : " ") + std::string(c.name);
        return shown;
    };
    // What the dialog manager is told: the focused push button, or none.
    const auto defaultId = [this] {
        const LRESULT id = SendMessageW(form->handle(), DM_GETDEFID, 0, 0);
        return HIWORD(id) == DC_HASDEFID ? static_cast<int>(LOWORD(id)) : -1;
    };
    // What a control with the focus shows: its own frame if it is a button.
    const auto framed = [](form::Id id) {
        return form::component(id).kind == form::Kind::PushButton
                   ? std::string(form::component(id).name)
                   : std::string();
    };
    // Twice round the Tab order, from the first stop.
    const std::vector<form::Id> stops = designedTabStops();
    for (std::size_t step = 1; step <= 2 * stops.size(); ++step) {
        const form::Id focus = stops[step % stops.size()];
        ASSERT_TRUE(press(VK_TAB));
        ASSERT_EQ(focusedControl(), focus);
        EXPECT_EQ(defaults(), framed(focus)) << "Tab to " << focus;
        EXPECT_EQ(defaultId(), framed(focus).empty() ? -1 : GetDlgCtrlID(control(focus)))
            << "Tab to " << focus;
    }
    // A click gives the focus as Tab does.
    const form::Id clicked[] = {form::kStopButton, kindButton(BetKind::ThreeInOrder),
                                form::kResetButton, form::kMaximumField};
    for (const form::Id id : clicked) {
        RECT box;
        GetClientRect(control(id), &box);
        const POINT middle{box.right / 2, box.bottom / 2};
        ASSERT_TRUE(mouse(control(id), middle, MOUSEEVENTF_LEFTDOWN));
        ASSERT_TRUE(mouse(control(id), middle, MOUSEEVENTF_LEFTUP));
        ASSERT_EQ(focusedControl(), id);
        EXPECT_EQ(defaults(), framed(id)) << "a click on " << id;
    }
    click(form::kResetButton); // RESET, after the click on the option
    SetFocus(control(form::kResetButton));
    pump();
    ASSERT_TRUE(press(VK_TAB));
    // Back with Shift+Tab, and Enter still presses only the focused one.
    ASSERT_TRUE(press(VK_TAB, {VK_SHIFT}));
    EXPECT_EQ(defaults(), framed(form::kResetButton));
    ASSERT_TRUE(press(VK_TAB, {VK_SHIFT}));
    EXPECT_EQ(defaults(), "") << "in the field";
    ASSERT_TRUE(press(VK_RETURN));
    EXPECT_EQ(text(form::kHistoryLines[0]), "") << "Enter in the field presses no button";
}

TEST_F(ShownWindow, SpaceAndEnterPressAFocusedButton) {
    SetFocus(control(form::kStartButton));
    ASSERT_TRUE(press(VK_SPACE));
    EXPECT_TRUE(form->spinning()) << "Space on START";
    SetFocus(control(form::kStopButton));
    ASSERT_TRUE(press(VK_RETURN));
    EXPECT_FALSE(form->spinning()) << "Enter on STOP";
    EXPECT_EQ(text(form::kHistoryLines[0]), "2連単 9→5");
    SetFocus(control(form::kResetButton));
    ASSERT_TRUE(press(VK_RETURN));
    EXPECT_EQ(text(form::kHistoryLines[0]), "") << "Enter on RESET";
    // Enter and Esc elsewhere press nothing and close nothing.
    SetFocus(control(kindButton(BetKind::TwoInOrder)));
    ASSERT_TRUE(press(VK_RETURN));
    ASSERT_TRUE(press(VK_ESCAPE));
    EXPECT_TRUE(IsWindowVisible(form->handle()));
    EXPECT_FALSE(form->spinning());
    EXPECT_EQ(text(form::kHistoryLines[0]), "");
}

// A double-click on a push button is two clicks, each pressing it, as two
// clicks apart would be: the second STOP lists the same pick again.
TEST_F(ShownWindow, EachClickOfADoubleClickPressesAButton) {
    click(form::kStartButton);
    form->Timer1Timer();
    const HWND stop = control(form::kStopButton);
    RECT box;
    GetClientRect(stop, &box);
    const POINT middle{box.right / 2, box.bottom / 2};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(mouse(stop, middle, MOUSEEVENTF_LEFTDOWN));
        ASSERT_TRUE(mouse(stop, middle, MOUSEEVENTF_LEFTUP));
    }
    EXPECT_EQ(text(form::kHistoryLines[0]), "2連単 9→5");
    EXPECT_EQ(text(form::kHistoryLines[1]), "2連単 9→5");
    EXPECT_EQ(text(form::kHistoryLines[2]), "");
}

TEST_F(ShownWindow, MinimizingAndRestoringKeepAllTextsAndTheFocus) {
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);
    SetFocus(control(form::kMaximumField));
    ShowWindow(form->handle(), SW_MINIMIZE);
    pump();
    ShowWindow(form->handle(), SW_RESTORE);
    SetForegroundWindow(form->handle());
    ASSERT_TRUE(waitFor([this] { return GetForegroundWindow() == form->handle(); }));
    EXPECT_EQ(text(form::kSlots[0]), "9");
    EXPECT_EQ(text(form::kHistoryLines[0]), "2連単 9→5");
    EXPECT_EQ(focusedControl(), form::kMaximumField);
}

} // namespace
} // namespace yomisuke::testing
