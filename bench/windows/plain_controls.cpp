// The floor for this design's start-up: a fixed window holding the same 42
// controls and the spin field's arrows, made plainly by Windows' own classes
// at their designed places and fonts: no subclasses, no annotations, no
// layout of our own.
#include "form/form_design.h"
#include "floor_window.h"

#include <commctrl.h>

namespace {

using yomisuke::form::Component;
using yomisuke::form::Kind;

HFONT fontFor(const yomisuke::form::Font& font) {
    static const HFONT window = fontOf(yomisuke::form::kWindowFont);
    static const HFONT slot = fontOf(yomisuke::form::kSlotFont);
    static const HFONT separator = fontOf(yomisuke::form::kSeparatorFont);
    return font == yomisuke::form::kSlotFont        ? slot
           : font == yomisuke::form::kSeparatorFont ? separator
                                                    : window;
}

void create(HWND form, const Component& c) {
    const DWORD shown = c.visible ? WS_VISIBLE : 0;
    const wchar_t* windowClass = WC_STATICW;
    DWORD style = WS_CHILD | shown;
    DWORD exStyle = 0;
    switch (c.kind) {
    case Kind::PushButton:
        windowClass = WC_BUTTONW;
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
    case Kind::GroupBox:
        windowClass = WC_BUTTONW;
        style |= BS_GROUPBOX;
        break;
    case Kind::RadioButton:
        windowClass = WC_BUTTONW;
        style |= BS_AUTORADIOBUTTON;
        break;
    case Kind::SpinField:
        windowClass = WC_EDITW;
        style |= WS_TABSTOP | ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    case Kind::Label:
        style |= SS_NOPREFIX | (c.align == yomisuke::form::Align::Centre ? SS_CENTER : 0);
        break;
    case Kind::Timer:
        return;
    }
    auto box = c.bounds;
    if (c.parent) {
        box.left += yomisuke::form::component(*c.parent).bounds.left;
        box.top += yomisuke::form::component(*c.parent).bounds.top;
    }
    const HWND control =
        CreateWindowExW(exStyle, windowClass, wide(c.caption).c_str(), style, box.left, box.top,
                        box.width, box.height, form, nullptr, nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(c.font)), FALSE);
    if (c.checked)
        SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
    if (c.kind == Kind::SpinField) {
        SetWindowTextW(control, std::to_wstring(yomisuke::form::kMaximumRange.value).c_str());
        const HWND arrows = CreateWindowExW(
            0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT, 0, 0, 0, 0, form,
            nullptr, nullptr, nullptr);
        SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(control), 0);
    }
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        for (const Component& c : yomisuke::form::components())
            create(window, c);
        return 0;
    default:
        return otherwise(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&classes);
    ShowWindow(fixedWindow(instance, procedure, L"plain controls"), show);
    return messageLoop();
}
