#pragma once

#include <windows.h>

#include <string>

// What the design calls the platform's default error handler: an error that
// escapes a handler shows the standard error box with its message, and the
// program goes on with what the handler had written. No C++ exception ever
// crosses into Windows: every window procedure's work runs in handled().
namespace yomisuke::windows {

// Shows the box, one at a time: a spinning timer keeps failing while one is
// open, and the box's own message loop keeps the timer running.
void showErrorBox(HWND owner, const std::wstring& message);

// The error box for the exception being handled.
void reportCurrentError(HWND window) noexcept;

// Runs a window procedure's work; an exception becomes the error box, and the
// message's result is the one given for failure.
template <typename Work> LRESULT handled(HWND window, Work&& work, LRESULT failed = 0) {
    try {
        return work();
    } catch (...) {
        reportCurrentError(window);
        return failed;
    }
}

} // namespace yomisuke::windows
