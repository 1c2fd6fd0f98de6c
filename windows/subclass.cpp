#include "subclass.h"

#include <stdexcept>

namespace yomisuke::windows {
namespace {

struct Subclass {
    WNDPROC original;
    SubclassProcedure procedure; // null once removed
    void* data;
    int depth = 0; // messages of ours under way, one inside another
    bool detached = false; // the control's own procedure is back
};

Subclass* subclassOf(HWND control) {
    return reinterpret_cast<Subclass*>(GetWindowLongPtrW(control, GWLP_USERDATA));
}

LRESULT CALLBACK subclassed(HWND, UINT, WPARAM, LPARAM);

// The control's own procedure back where ours is on top (at WM_NCDESTROY in
// any case), and the record gone once no message of ours is under way.
void release(HWND control, Subclass* self, bool destroyed) {
    if (!self->detached &&
        (destroyed ||
         GetWindowLongPtrW(control, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(subclassed))) {
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(self->original));
        self->detached = true;
    }
    if (self->detached && self->depth == 0) {
        SetWindowLongPtrW(control, GWLP_USERDATA, 0);
        delete self;
    }
}

LRESULT CALLBACK subclassed(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    Subclass* const self = subclassOf(control);
    if (!self)
        return DefWindowProcW(control, message, wParam, lParam);
    ++self->depth;
    const LRESULT result = self->procedure
                               ? self->procedure(control, message, wParam, lParam, self->data)
                               : CallWindowProcW(self->original, control, message, wParam, lParam);
    --self->depth;
    if (message == WM_NCDESTROY) {
        self->procedure = nullptr;
        self->data = nullptr;
        release(control, self, true);
    } else if (!self->procedure) {
        release(control, self, false);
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
    if (!self->original) {
        SetWindowLongPtrW(control, GWLP_USERDATA, 0);
        delete self;
        throw std::runtime_error("a control could not be subclassed");
    }
}

void removeSubclass(HWND control) {
    Subclass* const self = subclassOf(control);
    if (!self || !self->procedure)
        return;
    // Another subclass may sit above ours and call it still, or a message of
    // ours may be under way: ours passes every message on until it can go.
    self->procedure = nullptr;
    self->data = nullptr;
    release(control, self, false);
}

void* subclassData(HWND control, SubclassProcedure procedure) {
    const Subclass* const self = subclassOf(control);
    return self && self->procedure == procedure ? self->data : nullptr;
}

LRESULT controlsOwn(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const Subclass* const self = subclassOf(control);
    return self ? CallWindowProcW(self->original, control, message, wParam, lParam)
                : DefWindowProcW(control, message, wParam, lParam);
}

} // namespace yomisuke::windows
