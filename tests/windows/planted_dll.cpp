// A stand-in for one of Windows' own DLLs, planted beside a program to see
// whether the program or Windows on its behalf loads it: as it is loaded, it
// leaves a file named after itself beside itself (dwmapi.dll.ran). It
// exports what the program would import of the DLLs it stands in for, so
// that an import of it loads rather than failing the start.
#include <windows.h>

#include <cwchar>

extern "C" {
__declspec(dllexport) HRESULT WINAPI DwmGetWindowAttribute(HWND, DWORD, void*, DWORD) {
    return E_NOTIMPL;
}
__declspec(dllexport) BOOL WINAPI InitCommonControlsEx(const void*) { return FALSE; }
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, void*) {
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t path[MAX_PATH + 8] = {};
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return TRUE;
    std::wcscat(path, L".ran");
    const HANDLE mark = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (mark != INVALID_HANDLE_VALUE)
        CloseHandle(mark);
    return TRUE;
}
