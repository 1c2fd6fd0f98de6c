#include "dpi.h"

namespace yomisuke::windows {
namespace {

// Looked up rather than linked: the program also runs on Windows 7 and 8,
// whose user32 has none of these.
template <typename Function> Function user32(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

UINT systemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

} // namespace

UINT dpiOf(HWND window) {
    static const auto getDpiForWindow = user32<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    return systemDpi();
}

int scaled(int units, UINT dpi) {
    return MulDiv(units, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

RECT scaledRect(const form::Rect& bounds, UINT dpi) {
    return {scaled(bounds.left, dpi), scaled(bounds.top, dpi), scaled(bounds.right(), dpi),
            scaled(bounds.bottom(), dpi)};
}

SIZE outerSize(SIZE client, DWORD style, DWORD exStyle, UINT dpi) {
    static const auto adjustForDpi = user32<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT frame{0, 0, client.cx, client.cy};
    if (adjustForDpi)
        adjustForDpi(&frame, style, FALSE, exStyle, dpi);
    else
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

} // namespace yomisuke::windows
