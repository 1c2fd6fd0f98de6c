#include "error_box.h"

#include "draw/board.h"
#include "form/form_design.h"
#include "text.h"

#include <exception>
#include <new>

namespace yomisuke::windows {
namespace {

constexpr wchar_t kOutOfMemory[] = L"メモリが足りません。";

} // namespace

void showErrorBox(HWND owner, const std::wstring& message) {
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    MessageBoxW(owner, message.c_str(), widen(form::kWindow.applicationTitle).c_str(),
                MB_OK | MB_ICONERROR);
    showing = false;
}

// Called inside a catch block on the way back to Windows: nothing may escape
// it, not even a failure to make the message.
void reportCurrentError(HWND window) noexcept {
    const HWND owner = window ? GetAncestor(window, GA_ROOT) : nullptr;
    try {
        std::wstring message = L"原因不明のエラーが起きました。";
        try {
            throw;
        } catch (const std::bad_alloc&) {
            message = kOutOfMemory;
        } catch (const NotAnInteger& error) {
            // A label another program wrote into, read as a number.
            message = L"「" + widen(error.text()) + L"」は整数ではありません。";
        } catch (const std::exception& error) {
            message = widen(error.what());
        } catch (...) {
        }
        showErrorBox(owner, message);
    } catch (...) {
        MessageBoxW(owner, kOutOfMemory, nullptr, MB_OK | MB_ICONERROR);
    }
}

} // namespace yomisuke::windows
