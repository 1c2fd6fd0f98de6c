// The Common Controls' SetWindowSubclass behind windows/subclass.h: the
// mechanism the window used before its own, built by bench/windows/devices
// in place of windows/subclass.cpp to measure what ours buys. Not part of
// the program.
#include "subclass.h"

#include <commctrl.h>

namespace yomisuke::windows {
namespace {

struct Entry {
    SubclassProcedure procedure;
    void* data;
};
constexpr UINT_PTR kId = 1;

// GetWindowSubclass is Common Controls 6's, which MinGW's import library lacks.
BOOL entryOf(HWND control, SUBCLASSPROC procedure, DWORD_PTR* entry) {
    using Get = BOOL WINAPI(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR*);
    static const auto get = reinterpret_cast<Get*>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "GetWindowSubclass")));
    return get(control, procedure, kId, entry);
}

LRESULT CALLBACK bridge(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                        DWORD_PTR reference) {
    auto* entry = reinterpret_cast<Entry*>(reference);
    const LRESULT result = entry->procedure(control, message, wParam, lParam, entry->data);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, bridge, kId);
        delete entry;
    }
    return result;
}

} // namespace

void subclass(HWND control, SubclassProcedure procedure, void* data) {
    SetWindowSubclass(control, bridge, kId,
                      reinterpret_cast<DWORD_PTR>(new Entry{procedure, data}));
}

void removeSubclass(HWND control) {
    DWORD_PTR entry = 0;
    if (entryOf(control, bridge, &entry)) {
        RemoveWindowSubclass(control, bridge, kId);
        delete reinterpret_cast<Entry*>(entry);
    }
}

void* subclassData(HWND control, SubclassProcedure procedure) {
    DWORD_PTR entry = 0;
    if (!entryOf(control, bridge, &entry))
        return nullptr;
    const auto* found = reinterpret_cast<const Entry*>(entry);
    return found->procedure == procedure ? found->data : nullptr;
}

LRESULT controlsOwn(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(control, message, wParam, lParam);
}

} // namespace yomisuke::windows
