// The least a spinning window can be: three static controls in the slots'
// font, a new number in each on every tick of a 1 ms timer, Windows' own
// painting. What the program's CPU while spinning is measured against.
#include "form/form_design.h"
#include "floor_window.h"

#include <array>
#include <cstdlib>

namespace {

std::array<HWND, 3> slots;

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const HFONT font = fontOf(yomisuke::form::kSlotFont);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const auto& box = yomisuke::form::component(yomisuke::form::kSlots[i]).bounds;
            slots[i] = CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_CENTER, box.left,
                                     box.top, box.width, box.height, window, nullptr, nullptr,
                                     nullptr);
            SendMessageW(slots[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        SetTimer(window, 1, yomisuke::form::kTimerIntervalMs, nullptr);
        return 0;
    }
    case WM_TIMER:
        for (const HWND slot : slots)
            SetWindowTextW(slot, std::to_wstring(1 + std::rand() % 18).c_str());
        return 0;
    default:
        return otherwise(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    ShowWindow(fixedWindow(instance, procedure, L"timer window"), show);
    return messageLoop();
}
