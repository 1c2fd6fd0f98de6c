// Our subclasses: a control's messages reach our procedure, then the control;
// it is the control's own again after WM_NCDESTROY or once removed, even
// when another subclass (the common controls') sits above ours, or the
// removal comes from inside one of its messages.
#include "subclass.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace yomisuke::windows;

struct Seen {
    std::vector<UINT> messages;
    UINT removeAt = 0; // removes the subclass from inside this message
};

LRESULT noting(HWND control, UINT message, WPARAM wParam, LPARAM lParam, void* data) {
    auto& seen = *static_cast<Seen*>(data);
    seen.messages.push_back(message);
    if (message == seen.removeAt)
        removeSubclass(control);
    if (message == WM_GETTEXTLENGTH)
        return 42; // ours answers before the control
    return controlsOwn(control, message, wParam, lParam);
}

LRESULT other(HWND, UINT, WPARAM, LPARAM, void*) {
    return 0;
}

LRESULT CALLBACK above(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                       DWORD_PTR) {
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(control, above, 1);
    return DefSubclassProc(control, message, wParam, lParam);
}

HWND staticControl() {
    return CreateWindowExW(0, WC_STATICW, L"text", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           nullptr, nullptr);
}

LRESULT textLength(HWND control) {
    return SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
}

TEST(Subclass, SeesEveryMessageUntilTheControlIsDestroyed) {
    Seen seen;
    const HWND control = staticControl();
    subclass(control, noting, &seen);
    EXPECT_EQ(subclassData(control, noting), &seen);
    EXPECT_EQ(subclassData(control, other), nullptr) << "another procedure's data is not ours";
    EXPECT_EQ(textLength(control), 42);
    wchar_t text[8]{};
    EXPECT_EQ(GetWindowTextW(control, text, 8), 4) << "the control's own answer, under ours";
    EXPECT_THROW(subclass(control, noting, &seen), std::logic_error) << "one subclass a control";
    DestroyWindow(control);
    ASSERT_FALSE(seen.messages.empty());
    EXPECT_EQ(seen.messages.back(), static_cast<UINT>(WM_NCDESTROY));
}

TEST(Subclass, ACommonControlsSubclassAboveOursComesAndGoes) {
    // As the spin field's arrows subclass their buddy after the field has.
    Seen seen;
    const HWND control = staticControl();
    subclass(control, noting, &seen);
    SetWindowSubclass(control, above, 1, 0);
    EXPECT_EQ(textLength(control), 42) << "through both";
    RemoveWindowSubclass(control, above, 1);
    EXPECT_EQ(textLength(control), 42) << "ours still in place";
    DestroyWindow(control);
    EXPECT_EQ(seen.messages.back(), static_cast<UINT>(WM_NCDESTROY));
}

TEST(Subclass, RemovedItPassesEveryMessageOn) {
    struct Case {
        const char* what;
        bool anotherAbove;
        UINT removeAt;
    };
    for (const Case& c : {Case{"ours on top", false, 0}, Case{"another above ours", true, 0},
                          Case{"from inside its own message", false, WM_GETTEXTLENGTH},
                          Case{"from inside, another above", true, WM_GETTEXTLENGTH}}) {
        SCOPED_TRACE(c.what);
        Seen seen;
        seen.removeAt = c.removeAt;
        const HWND control = staticControl();
        const auto own = GetWindowLongPtrW(control, GWLP_WNDPROC);
        subclass(control, noting, &seen);
        if (c.anotherAbove)
            SetWindowSubclass(control, above, 1, 0);
        if (c.removeAt) {
            EXPECT_EQ(textLength(control), 42) << "the message it was removed in is answered";
        } else {
            removeSubclass(control);
        }
        const std::size_t seenBefore = seen.messages.size();
        EXPECT_EQ(subclassData(control, noting), nullptr);
        EXPECT_EQ(textLength(control), 4);
        if (!c.anotherAbove) {
            EXPECT_EQ(GetWindowLongPtrW(control, GWLP_WNDPROC), own) << "the control's own again";
        }
        DestroyWindow(control);
        EXPECT_EQ(seen.messages.size(), seenBefore) << "nothing reaches a removed procedure";
    }
}

} // namespace
