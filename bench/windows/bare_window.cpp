// The least a Windows program with this window can be: a fixed window of the
// same client size that paints one line in the same font. What the program's
// own start-up and size are measured against.
#include "form/form_design.h"
#include "floor_window.h"

namespace {

HFONT font;

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        SelectObject(dc, font);
        const auto& heading = yomisuke::form::component(yomisuke::form::kHistoryHeading);
        const std::wstring text = wide(heading.caption);
        TextOutW(dc, heading.bounds.left, heading.bounds.top, text.c_str(),
                 static_cast<int>(text.size()));
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return otherwise(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    font = fontOf(yomisuke::form::kWindow.font);
    ShowWindow(fixedWindow(instance, procedure, L"bare window"), show);
    return messageLoop();
}
