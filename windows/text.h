#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The engine holds its texts in UTF-8, Windows in UTF-16.
namespace yomisuke::windows {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// The field's rules take UTF-16 as char16_t; wchar_t is the same 16 bits here.
inline std::u16string_view asU16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}
inline std::wstring_view asWide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

// A control's text, as WM_GETTEXT gives it.
std::wstring windowText(HWND window);

void setText(HWND window, std::string_view utf8);

} // namespace yomisuke::windows
