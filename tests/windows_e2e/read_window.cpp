// A second Windows process that reads the program's window as assistive tools
// and test robots do: found by its title, its controls by enumeration, their
// texts by WM_GETTEXT. It names no control: the driver tells them apart by
// their kinds and places, as the form's design has them.
//
//   read_window [--wait SECONDS]
//
// Prints, in UTF-8, one line for the window and one per control:
//   window <TAB> title <TAB> client WxH <TAB> dpi <TAB> outer L,T,R,B <TAB> client's origin X,Y
//   menu <TAB> 1 while a popup menu is open, else 0
//   clipboard <TAB> its text, on one line
//   kind <TAB> class <TAB> L,T,R,B on the screen <TAB> visible <TAB> checked <TAB> focused <TAB>
//   text
// with kind one of the design's (label, push_button, group_box, radio_button,
// spin_field) or "arrows", the maximum field's up-down control.
#include "form/form_design.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::wstring wide(std::string_view utf8) {
    std::wstring text(utf8.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string utf8(std::wstring_view text) {
    if (text.empty())
        return {};
    std::string bytes(text.size() * 3, '\0');
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                            static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

// The clipboard's text, its line breaks as spaces; "(busy)" while another
// program holds it.
std::wstring clipboardText() {
    if (!OpenClipboard(nullptr))
        return L"(busy)";
    std::wstring text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text.assign(chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    for (wchar_t& c : text)
        if (c == L'\r' || c == L'\n' || c == L'\t')
            c = L' ';
    return text;
}

void print(const std::string& line) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
}

std::wstring textOf(HWND control) {
    // Asked of the control itself: GetWindowTextLength may answer from the
    // caption the window was created with, not from what the control holds.
    // Room to spare: a spinning slot may take a longer text in between.
    const auto length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 64, L'\0');
    const auto copied =
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::wstring classOf(HWND control) {
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    return name;
}

// The kind of the design's component a control is, by its class and style.
std::string_view kindOf(HWND control, const std::wstring& className) {
    if (_wcsicmp(className.c_str(), L"msctls_updown32") == 0)
        return "arrows";
    if (_wcsicmp(className.c_str(), L"Edit") == 0)
        return "spin_field";
    if (_wcsicmp(className.c_str(), L"Button") == 0) {
        const auto style = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
        if (style == BS_GROUPBOX)
            return "group_box";
        if (style == BS_AUTORADIOBUTTON || style == BS_RADIOBUTTON)
            return "radio_button";
        return "push_button";
    }
    return "label";
}

BOOL CALLBACK readControl(HWND control, LPARAM param) {
    auto& lines = *reinterpret_cast<std::vector<std::string>*>(param);
    RECT rect;
    GetWindowRect(control, &rect);
    const std::wstring className = classOf(control);
    const std::string_view kind = kindOf(control, className);
    const bool checked =
        kind == "radio_button" && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    char geometry[96];
    std::snprintf(geometry, sizeof geometry, "%ld,%ld,%ld,%ld", rect.left, rect.top, rect.right,
                  rect.bottom);
    lines.push_back(std::string(kind) + '\t' + utf8(className) + '\t' + geometry + '\t' +
                    (IsWindowVisible(control) ? "1" : "0") + '\t' + (checked ? "1" : "0") + '\t' +
                    (GetFocus() == control ? "1" : "0") + '\t' + utf8(textOf(control)) + '\n');
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    double waitSeconds = 0;
    if (argc == 3 && std::wcscmp(argv[1], L"--wait") == 0)
        waitSeconds = std::wcstod(argv[2], nullptr);
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

    const std::wstring title = wide(yomisuke::form::kWindow.caption);
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(waitSeconds * 1000);
    // Found once it is shown: before that it may not have its size yet.
    const auto shown = [&title] {
        HWND found = FindWindowW(nullptr, title.c_str());
        return found && IsWindowVisible(found) ? found : nullptr;
    };
    HWND window = shown();
    while (!window && GetTickCount64() < deadline) {
        Sleep(50);
        window = shown();
    }
    if (!window) {
        print("read_window: no window titled " + utf8(title) + '\n');
        return 1;
    }
    // The focus of another thread's window is read by attaching to its input.
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    AttachThreadInput(GetCurrentThreadId(), thread, TRUE);

    const UINT dpi = GetDpiForWindow(window);
    RECT client, outer;
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    char header[128];
    std::snprintf(header, sizeof header, "\t%ldx%ld\t%u\t%ld,%ld,%ld,%ld\t%ld,%ld\n", client.right,
                  client.bottom, dpi, outer.left, outer.top, outer.right, outer.bottom, origin.x,
                  origin.y);
    print("window\t" + utf8(textOf(window)) + header);
    const HWND menu = FindWindowW(L"#32768", nullptr);
    print(std::string("menu\t") + (menu && IsWindowVisible(menu) ? "1" : "0") + '\n');
    print("clipboard\t" + utf8(clipboardText()) + '\n');

    std::vector<std::string> lines;
    EnumChildWindows(window, readControl, reinterpret_cast<LPARAM>(&lines));
    for (const std::string& line : lines)
        print(line);
    AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
    return 0;
}
