#pragma once

#include "dpi.h"
#include "fake_clock.h"
#include "form/form_design.h"
#include "form1.h"
#include "text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace yomisuke::form {

// A failing check names a component as the design does ("Label10"), not by
// its place; found by ADL, for the typed ids (LabelId…) too.
inline std::ostream& operator<<(std::ostream& out, Id id) {
    return out << component(id).name;
}

} // namespace yomisuke::form

namespace yomisuke::testing {

// The option of 式別 for a ticket type.
using form::kindButton;

// The label that is a control's caption: Label9 for the maximum field.
inline const form::Component& captionOf(form::Id control) {
    const auto found = std::ranges::find(form::components(), std::optional<form::Id>(control),
                                         &form::Component::captionOf);
    if (found == form::components().end())
        throw std::out_of_range("no caption for " + std::string(form::component(control).name));
    return *found;
}

// A shown window over a clock of the test's choosing, and what a user's hand
// would do to it: clicks (BM_CLICK), keys through the message loop, texts
// read back (WM_GETTEXT).
class WindowTest : public ::testing::Test {
  protected:
    // Hidden unless the test needs the keyboard, the focus or the pointer: a
    // shown window takes Wine two seconds to close on an X server without a
    // window manager, which would never confirm it gone.
    enum class Visibility { Hidden, Shown };

    void open(TimeOfDayClock clock, Visibility visibility = Visibility::Hidden,
              IAccPropServices* annotations = nullptr) {
        form = std::make_unique<TForm1>(std::move(clock), annotations);
        if (visibility == Visibility::Shown) {
            ShowWindow(form->handle(), SW_SHOW);
            SetForegroundWindow(form->handle());
            UpdateWindow(form->handle());
        }
        pump();
    }

    void TearDown() override {
        form.reset();
        pump();
    }

    HWND control(form::Id id) const { return form->control(id); }

    // A control's text in UTF-8, as the engine holds texts.
    std::string text(form::Id id) const {
        return windows::narrow(windows::windowText(control(id)));
    }

    void setText(form::Id id, std::string_view utf8) {
        SetWindowTextW(control(id), windows::widen(utf8).c_str());
    }

    void click(form::Id button) { SendMessageW(control(button), BM_CLICK, 0, 0); }

    bool checked(form::RadioId button) const {
        return SendMessageW(control(button), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    // The component whose control has the focus; none for another window.
    std::optional<form::Id> focusedControl() const {
        for (const form::Component& c : form::components())
            if (c.kind != form::Kind::Timer && control(c.id) == GetFocus())
                return c.id;
        return std::nullopt;
    }

    UINT dpi() const { return windows::dpiOf(form->handle()); }

    // Dispatches what is queued, through the window's own preTranslate as the
    // program's message loop does.
    void pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_KEYUP && message.wParam == kInputDone)
                inputDone_ = true;
            if (form && form->preTranslate(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    // Real keys, through Windows' input queue to the focused control: a key
    // pressed with the given keys held. Returns once the window has handled
    // them all.
    bool press(WORD key, std::initializer_list<WORD> held = {}) {
        std::vector<INPUT> keys;
        const auto add = [&keys](WORD virtualKey, bool up) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = virtualKey;
            input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            keys.push_back(input);
        };
        for (const WORD h : held)
            add(h, false);
        add(key, false);
        add(key, true);
        for (auto h = std::rbegin(held); h != std::rend(held); ++h)
            add(*h, true);
        return sendInput(keys);
    }

    // Types a character as the keyboard does when a key brings it
    // (KEYEVENTF_UNICODE: WM_KEYDOWN VK_PACKET, then WM_CHAR).
    bool type(std::u16string_view text) {
        std::vector<INPUT> keys;
        for (const char16_t c : text) {
            for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
                INPUT input{};
                input.type = INPUT_KEYBOARD;
                input.ki.wScan = static_cast<WORD>(c);
                input.ki.dwFlags = KEYEVENTF_UNICODE | up;
                keys.push_back(input);
            }
        }
        return sendInput(keys);
    }

    // Pumps messages until the condition holds, or gives up after the bound.
    template <typename Condition>
    bool waitFor(Condition condition, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            pump();
        }
        return true;
    }

    // The pointer to a point of a window, then a button pressed or released
    // there (MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP…).
    bool mouse(HWND window, POINT point, DWORD buttons) {
        ClientToScreen(window, &point);
        SetCursorPos(point.x, point.y);
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = buttons;
        return sendInput({input});
    }

    std::unique_ptr<TForm1> form;

  private:
    // A key no control uses ends each batch of input: once the window has it,
    // it has had all before it.
    static constexpr WORD kInputDone = VK_F24;

    bool sendInput(std::vector<INPUT> keys) {
        for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = kInputDone;
            input.ki.dwFlags = up;
            keys.push_back(input);
        }
        inputDone_ = false;
        const UINT sent = SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
        return sent == keys.size() && waitFor([this] { return inputDone_; });
    }

    bool inputDone_ = false;
};

} // namespace yomisuke::testing
