#include "pick_copy.h"

#include "form/form_design.h"
#include "text.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace yomisuke::windows {
namespace {

constexpr UINT_PTR kCopyItem = 1;

} // namespace

bool openClipboard(HWND owner, const ClipboardOpener& open) {
    for (int attempt = 1;; ++attempt) {
        if (open(owner))
            return true;
        if (attempt == kClipboardAttempts)
            return false;
        Sleep(kClipboardPauseMs);
    }
}

void copyText(HWND owner, const std::wstring& text, const ClipboardOpener& open) {
    if (text.empty())
        return;
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    void* const copy = data ? GlobalLock(data) : nullptr;
    if (!copy) {
        if (data)
            GlobalFree(data);
        throw std::runtime_error("メモリが足りないため、コピーできませんでした。");
    }
    std::memcpy(copy, text.c_str(), bytes);
    GlobalUnlock(data);
    const ClipboardOpener windowsOpener = [](HWND window) {
        return OpenClipboard(window) != FALSE;
    };
    if (!openClipboard(owner, open ? open : windowsOpener)) {
        GlobalFree(data);
        throw std::runtime_error("クリップボードがほかのプログラムに使われているため、"
                                 "コピーできませんでした。少し待ってからもう一度お試しください。");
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

int copyEntryChosen(HWND owner, POINT screen, const std::vector<CopyMenuEntry>& entries) {
    const HMENU menu = CreatePopupMenu();
    const HMENU each = CreatePopupMenu();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].startsGroup && i > 0)
            AppendMenuW(each, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(each,
                    static_cast<UINT>(MF_STRING | (entries[i].enabled ? MF_ENABLED : MF_GRAYED)),
                    kCopyItem + i, entries[i].item.c_str());
    }
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(each),
                widen(form::kCopyMenuItem).c_str());
    const BOOL chosen =
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, screen.x, screen.y, 0, owner, nullptr);
    DestroyMenu(menu); // and the one under it
    const BOOL first = static_cast<BOOL>(kCopyItem);
    return chosen >= first ? static_cast<int>(chosen - first) : -1;
}

void refuse() {
    MessageBeep(MB_OK);
}

} // namespace yomisuke::windows
