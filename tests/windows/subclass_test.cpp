// Our subclasses: a control's messages reach our procedure, then the control;
// it is the control's own again after WM_NCDESTROY or once removed, even
// when another subclass (the common controls') was put on top of ours.
#include "subclass.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace yomisuke::windows;

struct Seen {
    std::vector<UINT> messages;
};

LRESULT noting(HWND control, UINT message, WPARAM wParam, LPARAM lParam, void* data) {
    static_cast<Seen*>(data)->messages.push_back(message);
    if (message == WM_GETTEXTLENGTH)
        return 42; // ours answers before the control
    return controlsOwn(control, message, wParam, lParam);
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

TEST(Subclass, SeesEveryMessageUntilTheControlIsDestroyed) {
    Seen seen;
    const HWND control = staticControl();
    subclass(control, noting, &seen);
    EXPECT_EQ(subclassData(control), &seen);
    EXPECT_EQ(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0), 42);
    wchar_t text[8]{};
    EXPECT_EQ(GetWindowTextW(control, text, 8), 4) << "the control's own answer, under ours";
    EXPECT_THROW(subclass(control, noting, &seen), std::logic_error) << "one subclass a control";
    DestroyWindow(control);
    ASSERT_FALSE(seen.messages.empty());
    EXPECT_EQ(seen.messages.back(), static_cast<UINT>(WM_NCDESTROY));
}

TEST(Subclass, RemovedUnderAnotherPassesEveryMessageOn) {
    for (const bool anotherAbove : {false, true}) {
        SCOPED_TRACE(anotherAbove ? "another subclass above ours" : "ours on top");
        Seen seen;
        const HWND control = staticControl();
        const auto own = GetWindowLongPtrW(control, GWLP_WNDPROC);
        subclass(control, noting, &seen);
        if (anotherAbove)
            SetWindowSubclass(control, above, 1, 0);
        removeSubclass(control);
        EXPECT_EQ(subclassData(control), nullptr);
        EXPECT_EQ(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0), 4);
        EXPECT_TRUE(seen.messages.empty()) << "nothing reaches a removed procedure";
        if (!anotherAbove) {
            EXPECT_EQ(GetWindowLongPtrW(control, GWLP_WNDPROC), own) << "the control's own again";
        }
        DestroyWindow(control);
        EXPECT_TRUE(seen.messages.empty());
    }
}

} // namespace
