#include "pick_copy.h"

#include "form/form_design.h"
#include "text.h"

#include <cstring>
#include <stdexcept>

namespace yomisuke::windows {
namespace {

constexpr UINT_PTR kCopyItem = 1;

} // namespace

void copyText(HWND owner, const std::wstring& text) {
    if (text.empty())
        return;
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!data)
        throw std::runtime_error("out of memory for the clipboard");
    void* const copy = GlobalLock(data);
    if (!copy) {
        GlobalFree(data);
        throw std::runtime_error("out of memory for the clipboard");
    }
    std::memcpy(copy, text.c_str(), bytes);
    GlobalUnlock(data);
    if (!OpenClipboard(owner)) {
        GlobalFree(data);
        throw std::runtime_error("the clipboard is in use by another program");
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, data))
        GlobalFree(data);
    CloseClipboard();
}

bool copyChosen(HWND owner, POINT screen, bool enabled) {
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, static_cast<UINT>(MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED)), kCopyItem,
                widen(form::kCopyMenuItem).c_str());
    const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                       screen.x, screen.y, 0, owner, nullptr);
    DestroyMenu(menu);
    return chosen == static_cast<BOOL>(kCopyItem);
}

} // namespace yomisuke::windows
