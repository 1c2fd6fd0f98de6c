// Waits for a top-level window of a title and presses a button of it the
// way a click does (BM_CLICK to the control of that design name: its ID is
// 100 plus the component's place in the design), from a process of its own,
// as the spin measurement starts a spin; then waits until the first slot
// shows two different numbers, so that a spin that never started fails the
// measurement instead of measuring an idle program.
//
//   start_spin TITLE [BUTTON]
#include "controls.h"
#include "form/form_design.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>

namespace {

// The control ID of the component of that design name; 0 for none.
int idOf(std::string_view name) {
    const auto components = yomisuke::form::components();
    const auto found = std::ranges::find(components, name, &yomisuke::form::Component::name);
    return found == components.end() ? 0 : yomisuke::windows::controlId(found->id);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fputs("usage: start_spin TITLE [BUTTON]\n", stderr);
        return 2;
    }
    int id = 0;
    if (argc > 2) {
        std::string name;
        for (const wchar_t* c = argv[2]; *c; ++c)
            name += static_cast<char>(*c); // design names are ASCII
        id = idOf(name);
        if (!id) {
            std::fprintf(stderr, "start_spin: no component named %s\n", name.c_str());
            return 2;
        }
    }
    // The window, and the button once the window has made it.
    HWND window = nullptr;
    HWND button = nullptr;
    for (int waited = 0; waited < 60'000; waited += 20) {
        window = FindWindowW(nullptr, argv[1]);
        button = window && id ? GetDlgItem(window, id) : nullptr;
        if (window && (!id || button))
            break;
        Sleep(20);
    }
    if (!window || (id && !button)) {
        std::fwprintf(stderr, L"start_spin: no window titled %ls with its button\n", argv[1]);
        return 1;
    }
    if (!button)
        return 0;
    SendMessageW(button, BM_CLICK, 0, 0);
    // Spinning, seen from here: the first slot shows two different numbers.
    const HWND slot = GetDlgItem(window, yomisuke::windows::controlId(yomisuke::form::kSlots[0]));
    std::wstring first;
    for (int waited = 0; waited < 10'000; waited += 5) {
        wchar_t text[8]{};
        DWORD_PTR copied = 0;
        SendMessageTimeoutW(slot, WM_GETTEXT, 8, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                            1000, &copied);
        if (text[0] && first.empty())
            first = text;
        else if (text[0] && first != text)
            return 0;
        Sleep(5);
    }
    std::fputs("start_spin: the slots do not spin\n", stderr);
    return 1;
    return 0;
}
