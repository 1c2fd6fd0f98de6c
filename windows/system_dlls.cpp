#include "system_dlls.h"

#include <commctrl.h>

namespace yomisuke::windows {

void loadDllsFromSystemFolderOnly() noexcept {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

FARPROC systemProcedure(const wchar_t* dll, const char* name) noexcept {
    // A side-by-side assembly the manifest names (Common Controls 6) is
    // found before any folder is searched, as for an import.
    const HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module ? GetProcAddress(module, name) : nullptr;
}

void initCommonControls() {
    static const auto init =
        systemFunction<decltype(InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx");
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    if (init)
        init(&classes);
}

} // namespace yomisuke::windows
