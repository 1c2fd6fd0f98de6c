#include "error_box.h"

#include "form/form_design.h"
#include "text.h"

#include <exception>

namespace yomisuke::windows {

void showErrorBox(HWND owner, const std::wstring& message) {
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    MessageBoxW(owner, message.c_str(), widen(form::kWindow.applicationTitle).c_str(),
                MB_OK | MB_ICONERROR);
    showing = false;
}

void reportCurrentError(HWND window) {
    std::wstring message;
    try {
        throw;
    } catch (const std::exception& error) {
        message = widen(error.what());
    } catch (...) {
        message = L"Unknown error";
    }
    showErrorBox(window ? GetAncestor(window, GA_ROOT) : nullptr, message);
}

} // namespace yomisuke::windows
