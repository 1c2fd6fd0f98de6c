#include "subclass.h"

#include <stdexcept>

namespace yomisuke::windows {
namespace {

struct Subclass {
    WNDPROC original;
    SubclassProcedure procedure; // null once removed
    void* data;
};

Subclass* subclassOf(HWND control) {
    return reinterpret_cast<Subclass*>(GetWindowLongPtrW(control, GWLP_USERDATA));
}

LRESULT CALLBACK subclassed(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    Subclass* const self = subclassOf(control);
    const LRESULT result = self->procedure
                               ? self->procedure(control, message, wParam, lParam, self->data)
                               : CallWindowProcW(self->original, control, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(self->original));
        SetWindowLongPtrW(control, GWLP_USERDATA, 0);
        delete self;
    }
    return result;
}

} // namespace

void subclass(HWND control, SubclassProcedure procedure, void* data) {
    if (GetWindowLongPtrW(control, GWLP_USERDATA) != 0)
        throw std::logic_error("a control's user data is taken already");
    auto* self = new Subclass{nullptr, procedure, data};
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassed)));
}

void removeSubclass(HWND control) {
    Subclass* const self = subclassOf(control);
    if (!self || !self->procedure)
        return;
    // Another subclass may sit above ours and call it still: ours then passes
    // every message on until the control is destroyed.
    self->procedure = nullptr;
    self->data = nullptr;
    if (GetWindowLongPtrW(control, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(subclassed)) {
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(self->original));
        SetWindowLongPtrW(control, GWLP_USERDATA, 0);
        delete self;
    }
}

void* subclassData(HWND control) {
    const Subclass* const self = subclassOf(control);
    return self ? self->data : nullptr;
}

LRESULT controlsOwn(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(subclassOf(control)->original, control, message, wParam, lParam);
}

} // namespace yomisuke::windows
