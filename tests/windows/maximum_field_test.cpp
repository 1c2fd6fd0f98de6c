// The maximum field through real input: keys from Windows' input queue,
// pasted text, an input method's composition (Wine's own input method, driven
// through imm32), the arrows and the wheel. Whatever arrives, the value the
// handlers read stays within 3 … 99, also while the field has the focus; once
// the focus leaves, the field shows that value.
#include "form/maximum_field.h"
#include "import_patch.h"
#include "maximum_field.h"
#include "pick_copy.h"
#include "shared/maximum_field_cases.h"
#include "window_fixture.h"

#include <atomic>
#include <commctrl.h>
#include <functional>
#include <imm.h>
#include <oleacc.h>
#include <thread>

namespace yomisuke::testing {
namespace {

class MaximumField : public WindowTest {
  protected:
    void SetUp() override {
        open(systemTimeOfDayMs, Visibility::Shown);
        ASSERT_TRUE(waitFor([this] { return GetForegroundWindow() == form->handle(); }));
        field = control(form::kMaximumField);
        focusField();
    }

    void focusField() {
        SetFocus(field);
        ASSERT_EQ(GetFocus(), field);
    }

    void empty() {
        SendMessageW(field, EM_SETSEL, 0, -1);
        ASSERT_TRUE(press(VK_BACK));
    }

    void paste(std::u16string_view text) {
        ASSERT_TRUE(OpenClipboard(form->handle()));
        EmptyClipboard();
        const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
        const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
        auto* chars = static_cast<char16_t*>(GlobalLock(data));
        text.copy(chars, text.size());
        chars[text.size()] = u'\0';
        GlobalUnlock(data);
        SetClipboardData(CF_UNICODETEXT, data);
        CloseClipboard();
        SendMessageW(field, EM_SETSEL, 0, -1);
        ASSERT_TRUE(press('V', {VK_CONTROL}));
    }

    // An input method composes the text, then commits it or cancels.
    void compose(std::u16string_view text) {
        const HIMC context = ImmGetContext(field);
        ImmSetOpenStatus(context, TRUE);
        ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<char16_t*>(text.data()),
                                 static_cast<DWORD>(text.size() * sizeof(char16_t)), nullptr, 0);
        ImmReleaseContext(field, context);
        pump();
    }
    void endComposition(DWORD how) {
        const HIMC context = ImmGetContext(field);
        ImmNotifyIME(context, NI_COMPOSITIONSTR, how, 0);
        ImmSetOpenStatus(context, FALSE);
        ImmReleaseContext(field, context);
        pump();
    }
    void commit(std::u16string_view text) {
        compose(text);
        endComposition(CPS_COMPLETE);
    }

    // A press on the up (+1) or down (-1) arrow with the mouse, held until released.
    void pressArrow(int arrow) {
        RECT arrows;
        GetClientRect(form->spinArrows(), &arrows);
        held = {arrows.right / 2, arrow > 0 ? arrows.bottom / 4 : arrows.bottom * 3 / 4};
        ASSERT_TRUE(mouse(form->spinArrows(), held, MOUSEEVENTF_LEFTDOWN));
    }
    void releaseArrow() { ASSERT_TRUE(mouse(form->spinArrows(), held, MOUSEEVENTF_LEFTUP)); }
    void clickArrow(int arrow) {
        pressArrow(arrow);
        releaseArrow();
    }

    void wheel(int notches, HWND over) {
        RECT box;
        GetWindowRect(over, &box);
        SendMessageW(over, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA * notches),
                     MAKELPARAM(box.left + 2, box.top + 2));
    }

    std::string shown() const { return text(form::kMaximumField); }

    // Where the arrows stand, and what the handlers read from the field.
    int arrowsAt() const {
        return static_cast<int>(SendMessageW(form->spinArrows(), UDM_GETPOS32, 0, 0));
    }
    int fieldValue() const { return form::fieldValue(windows::asU16(windows::windowText(field))); }

    HWND field = nullptr;
    POINT held{};
};

// The cases both windows' tests share. Every typed character goes in as a
// text event, so the characters no key types are typed as the others are.
TEST_F(MaximumField, ReadsAndCorrectsWhateverArrives) {
    for (const MaximumFieldCase& c : maximumFieldCases()) {
        if (c.where == Where::Linux)
            continue;
        SetWindowTextW(field, L"18");
        focusField();
        empty();
        switch (c.how) {
        case How::Type:
        case How::TypeUnicode:
        case How::UpKeys:
        case How::DownKeys:
        case How::UpArrow:
        case How::DownArrow:
            ASSERT_TRUE(type(c.text)) << c.name;
            break;
        case How::Commit:
            commit(c.text);
            break;
        case How::Paste:
            paste(c.text);
            break;
        }
        for (int i = 0; i < 5 && (c.how == How::UpKeys || c.how == How::DownKeys); ++i)
            ASSERT_TRUE(press(c.how == How::UpKeys ? VK_UP : VK_DOWN)) << c.name;
        for (int i = 0; i < 3 && (c.how == How::UpArrow || c.how == How::DownArrow); ++i)
            clickArrow(c.how == How::UpArrow ? 1 : -1);
        ASSERT_EQ(GetFocus(), field) << c.name;
        if (c.shown) {
            EXPECT_EQ(shown(), c.shown) << c.name;
        }
        EXPECT_EQ(fieldValue(), c.expected) << c.name << ", read while focused";
        EXPECT_EQ(arrowsAt(), fieldValue()) << c.name << ": the arrows keep in step";

        // START takes the focus; the field then shows what the handlers read.
        click(form::kStartButton);
        ASSERT_NE(GetFocus(), field) << c.name;
        EXPECT_EQ(shown(), std::to_string(c.expected)) << c.name;
        EXPECT_EQ(arrowsAt(), c.expected) << c.name << ": the arrows, once the focus left";
        form->Timer1Timer();
        click(form::kStopButton);
        for (const form::LabelId slot : {form::kSlots[0], form::kSlots[1]}) {
            const int number = std::stoi(text(slot));
            EXPECT_GE(number, 1) << c.name << ' ' << slot;
            EXPECT_LE(number, c.expected) << c.name << ' ' << slot;
        }
    }
}

// The arrows are one spinner with the field for a screen reader: its range,
// its value, its name.
TEST_F(MaximumField, TheArrowsSpinAsTheFieldDoes) {
    int minimum = 0;
    int maximum = 0;
    SendMessageW(form->spinArrows(), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum),
                 reinterpret_cast<LPARAM>(&maximum));
    EXPECT_EQ(minimum, form::kMaximumRange.minimum);
    EXPECT_EQ(maximum, form::kMaximumRange.maximum);
    EXPECT_EQ(arrowsAt(), form::kMaximumRange.value) << "at the start";
    ASSERT_TRUE(press(VK_UP));
    EXPECT_EQ(arrowsAt(), form::kMaximumRange.value + 1) << "a step";
    SetWindowTextW(field, L"42");
    EXPECT_EQ(arrowsAt(), 42) << "a new text";
    IAccessible* accessible = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(form->spinArrows(), static_cast<DWORD>(OBJID_CLIENT),
                                         IID_IAccessible, reinterpret_cast<void**>(&accessible)),
              S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    accessible->get_accName(self, &name);
    EXPECT_EQ(name ? windows::narrow(name) : "", captionOf(form::kMaximumField).caption);
    SysFreeString(name);
    accessible->Release();
}

// While the field keeps the focus, the handlers read its text clamped: a
// tick then never draws above 99 or below 1, whatever is typed.
TEST_F(MaximumField, HandlersReadTheClampedValueWhileTheFieldHasTheFocus) {
    struct Case {
        const char* typed;
        int maximum;
    };
    for (const Case c : {Case{"100", 99}, Case{"3", 3}, Case{"1", 3}, Case{"", 3}}) {
        SetWindowTextW(field, windows::widen(c.typed).c_str());
        focusField();
        // A hundred ticks from one clock reading each: every draw within range.
        for (int i = 0; i < 100; ++i) {
            form->Timer1Timer();
            for (const auto draw : form::kLastDraws) {
                const int number = std::stoi(text(draw));
                ASSERT_GE(number, 1) << c.typed;
                ASSERT_LE(number, c.maximum) << c.typed;
            }
        }
        EXPECT_EQ(GetFocus(), field);
        EXPECT_EQ(shown(), c.typed) << "typed values are read, not corrected, while focused";
    }
}

// Keys one after another from 50: only Up and Down step, by one, Ctrl or
// not; PageUp and PageDown do nothing; Enter and a letter typed with Alt held
// type nothing.
TEST_F(MaximumField, StepsByOneWithUpAndDownOnly) {
    struct Step {
        const char* name;
        WORD key;
        std::initializer_list<WORD> held;
        const char* shown;
    };
    const Step steps[] = {
        {"PageUp", VK_PRIOR, {}, "50"},
        {"Ctrl+Up", VK_UP, {VK_CONTROL}, "51"},
        {"PageDown", VK_NEXT, {}, "51"},
        {"Down", VK_DOWN, {}, "50"},
        {"Ctrl+Down", VK_DOWN, {VK_CONTROL}, "49"},
        {"Up", VK_UP, {}, "50"},
        {"Enter", VK_RETURN, {}, "50"},
        {"Alt+A", 'A', {VK_MENU}, "50"},
    };
    SetWindowTextW(field, L"50");
    for (const auto& step : steps) {
        ASSERT_TRUE(press(step.key, step.held)) << step.name;
        EXPECT_EQ(shown(), step.shown) << step.name;
        EXPECT_EQ(GetFocus(), field) << step.name;
    }
}

// Ctrl+Backspace deletes the word before the caret, as in Windows' other
// fields: its DEL (U+007F, which Windows' EDIT would show as a character and
// Wine's drops) never stands in the text. Sent as the character itself, with
// Ctrl held as the key would be.
TEST_F(MaximumField, CtrlBackspaceDeletesAWord) {
    struct Case {
        const char* name;
        const wchar_t* before;
        int selectFrom; // to the end; -1: the caret at the end
        const char* after;
    };
    for (const Case c :
         {Case{"one word", L"18", -1, ""}, Case{"the last word", L"12 34", -1, "12 "},
          Case{"spaces then a word", L"12  ", -1, ""}, Case{"a selection", L"1234", 2, "12"}}) {
        SetWindowTextW(field, c.before);
        const int length = GetWindowTextLengthW(field);
        SendMessageW(field, EM_SETSEL,
                     static_cast<WPARAM>(c.selectFrom < 0 ? length : c.selectFrom), length);
        INPUT keys[4] = {};
        for (INPUT& key : keys)
            key.type = INPUT_KEYBOARD;
        keys[0].ki.wVk = VK_CONTROL;
        keys[1].ki.wScan = 0x7F;
        keys[1].ki.dwFlags = KEYEVENTF_UNICODE;
        keys[2].ki.wScan = 0x7F;
        keys[2].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        keys[3].ki.wVk = VK_CONTROL;
        keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
        ASSERT_EQ(SendInput(4, keys, sizeof(INPUT)), 4u);
        ASSERT_TRUE(press(VK_SHIFT)) << "all of it handled";
        EXPECT_EQ(shown(), c.after) << c.name;
    }
    // From "18", the field reads the minimum once empty, not a text holding DEL.
    SetWindowTextW(field, L"18");
    ASSERT_TRUE(press('B', {VK_CONTROL}));
    EXPECT_EQ(shown(), "18") << "Ctrl+B types nothing";
}

// An input method's composition is not typing until it is committed: while
// it goes on, the field and the value are what was there; cancelled or
// refused, it leaves them so.
TEST_F(MaximumField, NothingCountsUntilTheInputMethodCommits) {
    struct Case {
        const char* name;
        std::u16string composed;
        DWORD end;
        const char* shown;
    };
    const Case cases[] = {
        {"full-width digits committed", u"９", CPS_COMPLETE, "9"},
        {"kana committed: refused", u"あｂ", CPS_COMPLETE, "42"},
        {"cancelled", u"ｋ", CPS_CANCEL, "42"},
    };
    for (const auto& c : cases) {
        SetWindowTextW(field, L"42");
        focusField();
        SendMessageW(field, EM_SETSEL, 0, -1);
        compose(c.composed);
        EXPECT_EQ(shown(), "42") << c.name << ", while composing";
        form->Timer1Timer();
        EXPECT_LE(std::stoi(text(form::kLastDraws[0])), 42) << c.name;
        endComposition(c.end);
        EXPECT_EQ(shown(), c.shown) << c.name;
    }
}

// The focus moving on while a composition is open finishes it, as a click
// elsewhere does in any Japanese field: what it commits is typed by the
// field's rules, then corrected as the focus leaves. A step while composing
// starts from the field as typed, the composition dropped.
TEST_F(MaximumField, ACompositionLeftOpenIsFinishedWhenTheFocusLeaves) {
    const struct {
        const char* name;
        std::u16string composed;
        const char* shown;
    } cases[] = {
        {"digits", u"９９", "99"},
        {"above the maximum", u"１２３", "99"},
        {"kana: refused", u"あ", "42"},
    };
    for (const auto& c : cases) {
        SetWindowTextW(field, L"42");
        focusField();
        SendMessageW(field, EM_SETSEL, 0, -1);
        compose(c.composed);
        SetFocus(control(form::kStartButton));
        pump();
        EXPECT_EQ(shown(), c.shown) << c.name;
    }
    focusField();
    SendMessageW(field, EM_SETSEL, 0, -1);
    compose(u"９");
    ASSERT_TRUE(press(VK_UP));
    EXPECT_EQ(shown(), "43");
    // A later commit is typed as any other.
    SendMessageW(field, EM_SETSEL, 0, -1);
    commit(u"９９");
    EXPECT_EQ(shown(), "99");
}

// Paste with no text to paste leaves the field as it was: a picture on the
// clipboard, an empty clipboard, or one another program holds open.
TEST_F(MaximumField, NothingToPasteLeavesTheValue) {
    const auto picture = [] {
        EmptyClipboard();
        const HDC screen = GetDC(nullptr);
        SetClipboardData(CF_BITMAP, CreateCompatibleBitmap(screen, 4, 4));
        ReleaseDC(nullptr, screen);
    };
    const struct {
        const char* name;
        std::function<void()> fill;
        bool heldOpen;
    } cases[] = {
        {"a picture", picture, false},
        {"nothing", [] { EmptyClipboard(); }, false},
        {"text, but held open by another program", [] {}, true},
    };
    for (const auto& c : cases) {
        paste(u"7");
        ASSERT_EQ(shown(), "7") << "text pastes";
        ASSERT_TRUE(OpenClipboard(form->handle()));
        c.fill();
        CloseClipboard();
        // Another thread's window holds the clipboard open meanwhile.
        std::atomic<bool> open = false;
        std::atomic<bool> done = false;
        std::thread holder([&] {
            if (c.heldOpen)
                open = OpenClipboard(nullptr);
            else
                open = true;
            while (!done)
                Sleep(1);
            if (c.heldOpen)
                CloseClipboard();
        });
        ASSERT_TRUE(waitFor([&] { return open.load(); })) << c.name;
        SetWindowTextW(field, L"42");
        SendMessageW(field, EM_SETSEL, 0, -1);
        const bool pressed = press('V', {VK_CONTROL});
        done = true;
        holder.join();
        ASSERT_TRUE(pressed) << c.name;
        EXPECT_EQ(shown(), "42") << c.name;
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(end - start, 2u) << c.name << ": still selected";
        click(form::kStartButton);
        EXPECT_EQ(shown(), "42") << c.name << ", once the focus left";
        click(form::kStopButton);
        focusField();
    }
}

// Another program holding the clipboard for a moment: the paste is made once
// it lets go, as a copy is.
int clipboardRefusals = 0;
BOOL(WINAPI* openClipboard)(HWND) = nullptr;
BOOL WINAPI busyClipboard(HWND owner) {
    if (clipboardRefusals > 0) {
        --clipboardRefusals;
        return FALSE;
    }
    return openClipboard(owner);
}

TEST_F(MaximumField, PasteAsksAgainWhileTheClipboardIsHeld) {
    paste(u"7");
    ASSERT_EQ(shown(), "7");
    for (const int refusals : {1, 3, windows::kClipboardAttempts - 1}) {
        SetWindowTextW(field, L"42");
        SendMessageW(field, EM_SETSEL, 0, -1);
        clipboardRefusals = refusals;
        {
            const ImportPatch patch("OpenClipboard", reinterpret_cast<void*>(busyClipboard));
            ASSERT_TRUE(patch.patched());
            openClipboard = reinterpret_cast<BOOL(WINAPI*)(HWND)>(patch.original());
            ASSERT_TRUE(press('V', {VK_CONTROL}));
        }
        EXPECT_EQ(clipboardRefusals, 0) << refusals;
        EXPECT_EQ(shown(), "7") << refusals << " refusals, then free";
    }
}

// Enter in the field reaches the field, which refuses it as it refuses any
// key that types nothing there, rather than the dialog manager: it presses no
// button and the field keeps the focus.
LRESULT CALLBACK countReturns(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR returns) {
    if (message == WM_CHAR && wParam == L'\r')
        ++*reinterpret_cast<int*>(returns);
    return DefSubclassProc(window, message, wParam, lParam);
}

TEST_F(MaximumField, EnterReachesTheFieldAndPressesNothing) {
    int returns = 0;
    SetWindowSubclass(field, countReturns, 0x7E57, reinterpret_cast<DWORD_PTR>(&returns));
    SetWindowTextW(field, L"42");
    ASSERT_TRUE(press(VK_RETURN));
    RemoveWindowSubclass(field, countReturns, 0x7E57);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(shown(), "42");
    EXPECT_EQ(GetFocus(), field);
    EXPECT_FALSE(form->spinning());
    EXPECT_EQ(text(form::kHistoryLines[0]), "");
}

// The wheel turns the value only in the field that has the focus, by one a
// notch; turned over the field or its arrows on the way elsewhere, nothing.
TEST_F(MaximumField, TheWheelStepsOnlyWhileTheFieldHasTheFocus) {
    struct Case {
        const char* name;
        bool focused;
        bool overArrows;
        int notches;
        const char* shown;
    };
    const Case cases[] = {
        {"focused, up", true, false, 1, "19"},
        {"focused, down twice", true, false, -2, "16"},
        {"focused, over the arrows", true, true, 1, "19"},
        {"elsewhere, up", false, false, 1, "18"},
        {"elsewhere, over the arrows", false, true, -1, "18"},
    };
    for (const auto& c : cases) {
        SetWindowTextW(field, L"18");
        SetFocus(c.focused ? field : control(form::kStartButton));
        wheel(c.notches, c.overArrows ? form->spinArrows() : field);
        EXPECT_EQ(shown(), c.shown) << c.name;
    }
}

// Holding an arrow steps at once, again after 400 ms, then every 100 ms.
// Only lower bounds: a busy machine delivers timers late, never early (but a
// coarse timer may fire a little ahead).
TEST_F(MaximumField, HeldArrowsRepeatAfter400MsThenEvery100Ms) {
    SetWindowTextW(field, L"50");
    const auto start = std::chrono::steady_clock::now();
    std::vector<long long> steps; // ms after the press
    std::string last = shown();
    const auto watch = [&] {
        if (shown() != last) {
            last = shown();
            steps.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count());
        }
        return steps.size() >= 5;
    };
    pressArrow(1);
    watch();
    EXPECT_EQ(steps.size(), 1u) << "the press steps at once";
    const bool repeated = waitFor(watch);
    releaseArrow();
    ASSERT_TRUE(repeated) << steps.size() << " steps while held";
    EXPECT_EQ(shown(), std::to_string(50 + steps.size()));
    for (std::size_t k = 1; k < steps.size(); ++k)
        EXPECT_GE(steps[k], 370 + 90 * static_cast<long long>(k - 1)) << "repeat " << k;
    // Released, it steps no more: its repeat timer is gone.
    EXPECT_FALSE(KillTimer(form->spinArrows(), windows::MaximumField::kRepeatTimer));
}

} // namespace
} // namespace yomisuke::testing
