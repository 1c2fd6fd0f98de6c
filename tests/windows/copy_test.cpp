// Taking a pick elsewhere: Ctrl+C copies the newest pick, or the maximum
// field's selection; a right-click on a slot or a history line offers コピー.
#include "import_patch.h"
#include "pick_copy.h"
#include "window_fixture.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

#include <atomic>
#include <thread>

namespace yomisuke::testing {
namespace {

std::string clipboard() {
    std::string text;
    if (!OpenClipboard(nullptr))
        return "(clipboard busy)";
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = windows::narrow(static_cast<const wchar_t*>(GlobalLock(data)));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void setClipboard(const wchar_t* text) {
    OpenClipboard(nullptr);
    EmptyClipboard();
    const std::size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(data), text, bytes);
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

// What the context menu offered, from another thread while it is open; it
// then chooses the first item or dismisses the menu.
struct MenuSeen {
    std::string item;
    bool enabled = false;
};

class Copy : public WindowTest {
  protected:
    void SetUp() override {
        open(clock.clock(), Visibility::Shown);
        ASSERT_TRUE(waitFor([this] { return GetForegroundWindow() == form->handle(); }));
        setClipboard(L"before");
    }

    // Two picks: 2連単 9→5 in row 2, 3連単 9→5→7 in row 1.
    void pickTwice() {
        click(form::kStartButton);
        form->Timer1Timer();
        click(form::kStopButton);
        click(kindButton(BetKind::ThreeInOrder));
        click(form::kStopButton);
        ASSERT_EQ(text(form::kHistoryLines[0]), "3連単 9→5→7");
        ASSERT_EQ(text(form::kHistoryLines[1]), "2連単 9→5");
    }

    // A real right-click on the control, the menu answered by another thread.
    MenuSeen rightClick(form::Id label, bool choose) {
        MenuSeen seen;
        std::atomic<bool> answered = false;
        std::thread chooser([&] {
            for (int tries = 0; tries < 1000 && !answered; ++tries) {
                const HWND menu = FindWindowW(L"#32768", nullptr);
                if (menu && IsWindowVisible(menu)) {
                    const auto items =
                        reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
                    wchar_t caption[64] = {};
                    GetMenuStringW(items, 0, caption, 64, MF_BYPOSITION);
                    seen.item = windows::narrow(caption);
                    seen.enabled =
                        !(GetMenuState(items, 0, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
                    if (choose) {
                        PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
                        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
                    } else {
                        PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
                    }
                    answered = true;
                }
                Sleep(10);
            }
            answered = true;
        });
        RECT box;
        GetClientRect(control(label), &box);
        POINT middle{box.right / 2, box.bottom / 2};
        ClientToScreen(control(label), &middle);
        SetCursorPos(middle.x, middle.y);
        INPUT clicks[2] = {};
        clicks[0].type = clicks[1].type = INPUT_MOUSE;
        clicks[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
        clicks[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
        SendInput(2, clicks, sizeof(INPUT));
        // The menu's own loop runs inside the pump; the thread ends it.
        waitFor([&] { return answered.load(); });
        chooser.join();
        pump();
        return seen;
    }

    // Keys pressed on the control that has the focus, to open its menu; then,
    // from another thread, the keys that go down the menu. Gives the items of
    // what opened under コピー.
    std::vector<std::string> fromKeyboard(const std::vector<WORD>& opening,
                                          const std::vector<WORD>& choosing) {
        std::vector<std::string> items;
        std::atomic<bool> answered = false;
        const auto send = [](WORD key, bool up) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            SendInput(1, &input, sizeof input);
        };
        std::thread chooser([&] {
            HWND menu = nullptr;
            for (int tries = 0; tries < 1000 && !menu; ++tries) {
                menu = FindWindowW(L"#32768", nullptr);
                if (!menu || !IsWindowVisible(menu))
                    menu = nullptr, Sleep(10);
            }
            if (menu) {
                const auto top = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
                const HMENU each = GetSubMenu(top, 0);
                wchar_t caption[64] = {};
                GetMenuStringW(top, 0, caption, 64, MF_BYPOSITION);
                items.push_back(windows::narrow(caption));
                for (int i = 0; each && i < GetMenuItemCount(each); ++i) {
                    caption[0] = L'\0';
                    GetMenuStringW(each, static_cast<UINT>(i), caption, 64, MF_BYPOSITION);
                    const UINT state = GetMenuState(each, static_cast<UINT>(i), MF_BYPOSITION);
                    items.push_back(state & MF_SEPARATOR
                                        ? "----"
                                        : windows::narrow(caption) +
                                              (state & MF_GRAYED ? " (grayed)" : ""));
                }
                for (const WORD key : choosing) {
                    send(key, false);
                    send(key, true);
                }
                for (int tries = 0; tries < 1000 && IsWindowVisible(menu); ++tries)
                    Sleep(10);
            }
            answered = true;
        });
        for (const WORD key : opening)
            send(key, false);
        for (auto key = std::rbegin(opening); key != std::rend(opening); ++key)
            send(*key, true);
        // The menu's own loop runs inside the pump; the thread ends it.
        waitFor([&] { return answered.load(); });
        chooser.join();
        pump();
        return items;
    }

    FakeClock clock{k12_34_56_789};
};

// Without the pointer: Shift+F10 or the Apps key on a control offers every
// slot and history line, by its place, to copy.
TEST_F(Copy, TheKeyboardReachesEverySlotAndLine) {
    pickTwice();
    SetFocus(control(form::kStartButton));
    const std::vector<std::string> offered =
        fromKeyboard({VK_SHIFT, VK_F10}, {'C', VK_ESCAPE, VK_ESCAPE});
    // Each slot by its place, each line by its row number, then what it holds.
    const char* const slots[] = {"9", "5", "7"};
    const char* const lines[] = {"3連単 9→5→7", "2連単 9→5"};
    std::vector<std::string> expected{std::string(form::kCopyMenuItem)};
    for (std::size_t i = 0; i < form::kSlots.size(); ++i)
        expected.push_back(std::string(form::component(form::kSlots[i]).accessibleName) + "\u3000" +
                           slots[i]);
    expected.emplace_back("----");
    for (std::size_t row = 0; row < form::kRowNumbers.size(); ++row) {
        const std::string number(form::component(form::kRowNumbers[row]).caption);
        expected.push_back(row < std::size(lines) ? number + "\u3000" + lines[row]
                                                  : number + " (grayed)");
    }
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(clipboard(), "before") << "Escape copies nothing";

    struct Case {
        form::Id focus;
        WORD key;
        std::initializer_list<WORD> held;
        int downs; // from the first slot
        const char* copied;
    };
    for (const Case c : {Case{form::kStartButton, VK_F10, {VK_SHIFT}, 0, "9"},
                         Case{kindButton(BetKind::TwoInOrder), VK_APPS, {}, 2, "7"},
                         Case{form::kResetButton, VK_APPS, {}, 4, "2連単 9→5"},
                         Case{form::kNoRepeatsButton, VK_F10, {VK_SHIFT}, 3, "3連単 9→5→7"}}) {
        setClipboard(L"before");
        SetFocus(control(c.focus));
        std::vector<WORD> choosing{'C'};
        choosing.insert(choosing.end(), static_cast<std::size_t>(c.downs), VK_DOWN);
        choosing.push_back(VK_RETURN);
        std::vector<WORD> opening(c.held);
        opening.push_back(c.key);
        const auto items = fromKeyboard(opening, choosing);
        EXPECT_EQ(items.size(), expected.size()) << c.focus;
        EXPECT_EQ(clipboard(), c.copied) << c.focus;
    }
}

// Ctrl+C with nothing to copy: Windows' beep, the clipboard left alone.
int beeps = 0;
BOOL WINAPI countBeep(UINT) {
    ++beeps;
    return TRUE;
}

TEST_F(Copy, CtrlCCopiesTheNewestPickWhereverTheFocusIs) {
    {
        const ImportPatch patch("MessageBeep", reinterpret_cast<void*>(countBeep));
        ASSERT_TRUE(patch.patched());
        beeps = 0;
        ASSERT_TRUE(press('C', {VK_CONTROL}));
        EXPECT_EQ(beeps, 1) << "nothing to copy yet";
        SetFocus(control(form::kMaximumField));
        SendMessageW(control(form::kMaximumField), EM_SETSEL, 0, 0);
        ASSERT_TRUE(press('C', {VK_CONTROL}));
        EXPECT_EQ(beeps, 2) << "nothing selected in the field, no pick";
    }
    EXPECT_EQ(clipboard(), "before") << "no pick yet: nothing copied";
    pickTwice();
    const form::Id focused[] = {form::kStartButton, kindButton(BetKind::TwoInOrder),
                                form::kMaximumField};
    for (const form::Id focus : focused) {
        setClipboard(L"before");
        SetFocus(control(focus));
        if (focus == form::kMaximumField)
            SendMessageW(control(focus), EM_SETSEL, 0, 0); // nothing selected
        ASSERT_TRUE(press('C', {VK_CONTROL}));
        EXPECT_EQ(clipboard(), "3連単 9→5→7") << focus;
    }
}

TEST_F(Copy, CtrlCInTheFieldCopiesItsSelection) {
    pickTwice();
    SetWindowTextW(control(form::kMaximumField), L"42");
    SetFocus(control(form::kMaximumField));
    SendMessageW(control(form::kMaximumField), EM_SETSEL, 1, 2);
    ASSERT_TRUE(press('C', {VK_CONTROL}));
    EXPECT_EQ(clipboard(), "2");
}

TEST_F(Copy, ARightClickOffersCopyForThatLineOrSlot) {
    pickTwice();
    MenuSeen seen = rightClick(form::kHistoryLines[1], true);
    EXPECT_EQ(seen.item, "コピー(&C)");
    EXPECT_TRUE(seen.enabled);
    EXPECT_EQ(clipboard(), "2連単 9→5") << "the line clicked, not the newest";

    seen = rightClick(form::kSlots[2], true);
    EXPECT_TRUE(seen.enabled);
    EXPECT_EQ(clipboard(), "7");

    // An empty line has nothing to copy.
    setClipboard(L"before");
    seen = rightClick(form::kHistoryLines.back(), true);
    EXPECT_EQ(seen.item, "コピー(&C)");
    EXPECT_FALSE(seen.enabled);
    EXPECT_EQ(clipboard(), "before");
}

TEST_F(Copy, ASpinningSlotOffersNothingToCopy) {
    pickTwice();
    click(form::kStartButton);
    form->Timer1Timer();
    ASSERT_FALSE(text(form::kSlots[0]).empty());
    MenuSeen seen = rightClick(form::kSlots[0], false);
    EXPECT_EQ(seen.item, "コピー(&C)");
    EXPECT_FALSE(seen.enabled) << "a number passing by is no pick";
    // A history line still is.
    seen = rightClick(form::kHistoryLines[0], false);
    EXPECT_TRUE(seen.enabled);
    click(form::kStopButton);
}

// A copy while another program holds the clipboard for a moment: made once
// it lets go.
TEST(ClipboardOpening, ACopyIsMadeOnceTheClipboardIsFree) {
    setClipboard(L"before");
    int refused = 0;
    windows::copyText(nullptr, L"3連単 9→5→7",
                      [&refused](HWND owner) { return ++refused > 2 && OpenClipboard(owner); });
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(clipboard(), "3連単 9→5→7");
}

// The clipboard held by another program for a moment: asked again after a
// pause, a bounded number of times, then given up.
TEST(ClipboardOpening, AsksAgainWhileAnotherProgramHoldsIt) {
    for (const int refusals : {0, 1, 3, windows::kClipboardAttempts - 1,
                               windows::kClipboardAttempts, windows::kClipboardAttempts + 5}) {
        int asked = 0;
        const bool opened =
            windows::openClipboard(nullptr, [&](HWND) { return ++asked > refusals; });
        EXPECT_EQ(opened, refusals < windows::kClipboardAttempts) << refusals;
        EXPECT_EQ(asked, std::min(refusals + 1, windows::kClipboardAttempts)) << refusals;
    }
}

} // namespace
} // namespace yomisuke::testing
