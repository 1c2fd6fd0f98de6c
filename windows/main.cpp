#include "error_box.h"
#include "form1.h"
#include "system_dlls.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

// The program's entry, as the design orders it: the application, its title,
// the main form, and the message loop until that form is closed.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    yomisuke::windows::loadDllsFromSystemFolderOnly();
    // Accessibility's annotations are COM objects; the controls come from
    // Common Controls 6, as the manifest asks.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    yomisuke::windows::initCommonControls();
    // The application title has no window of its own on Windows: the taskbar
    // shows the window's title, and the error box carries the application's.
    int exitCode = 0;
    try {
        yomisuke::TForm1 Form1;
        Form1.quitWhenClosed();
        ShowWindow(Form1.handle(), show);
        UpdateWindow(Form1.handle());
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (Form1.preTranslate(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    } catch (...) {
        yomisuke::windows::reportCurrentError(nullptr);
        exitCode = 1;
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return exitCode;
}
