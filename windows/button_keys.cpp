#include "button_keys.h"

#include "subclass.h"

namespace yomisuke::windows {
namespace {

bool isReturn(const MSG* key) {
    return key &&
           (key->message == WM_KEYDOWN || key->message == WM_KEYUP || key->message == WM_CHAR) &&
           key->wParam == VK_RETURN;
}

LRESULT returnAsSpace(HWND button, UINT message, WPARAM wParam, LPARAM lParam, void*) {
    switch (message) {
    case WM_GETDLGCODE:
        // The dialog manager would send Enter to the default button, of which
        // there is none: the button takes it itself.
        if (isReturn(reinterpret_cast<const MSG*>(lParam)))
            return controlsOwn(button, message, wParam, lParam) | DLGC_WANTMESSAGE;
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (wParam == VK_RETURN)
            return controlsOwn(button, message, VK_SPACE, lParam);
        break;
    case WM_CHAR:
        if (wParam == L'\r')
            return 0;
        break;
    case WM_LBUTTONDBLCLK:
        // Each click of a double-click presses the button: a button that
        // notifies its focus would make the second one a double-click only.
        return controlsOwn(button, WM_LBUTTONDOWN, wParam, lParam);
    }
    return controlsOwn(button, message, wParam, lParam);
}

} // namespace

void pressOnReturnAndEveryClick(HWND button) {
    subclass(button, returnAsSpace, nullptr);
}

} // namespace yomisuke::windows
