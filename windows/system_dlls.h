#pragma once

#include <windows.h>

// Windows' DLLs that are not among its KnownDLLs (comctl32, dwmapi) are not
// imported: the loader would look for them beside the program first, and a
// DLL of that name lying in a downloads folder would run its code as the
// program starts. They are loaded from the system folder alone, and so is
// every DLL loaded after the program starts, Windows' own loads included.
namespace yomisuke::windows {

// Every later load by name searches the system folder alone. Called first
// thing at start, before anything loads a DLL.
void loadDllsFromSystemFolderOnly() noexcept;

// A function of one of Windows' DLLs, looked up in the system folder (or, for
// comctl32, in the Common Controls 6 the manifest asks for); null when that
// Windows does not have it.
FARPROC systemProcedure(const wchar_t* dll, const char* name) noexcept;

// Common Controls 6's classes the window is made of (the push buttons,
// radio buttons, group boxes, labels, the field and its arrows).
void initCommonControls();

template <typename Function> Function* systemFunction(const wchar_t* dll, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(systemProcedure(dll, name)));
}

} // namespace yomisuke::windows
