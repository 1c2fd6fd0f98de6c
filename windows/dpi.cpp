#include "dpi.h"

namespace yomisuke::windows {
namespace {

UINT systemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

} // namespace

UINT dpiOf(HWND window) {
    if (window)
        if (const UINT dpi = GetDpiForWindow(window))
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
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

} // namespace yomisuke::windows
