#include "labels.h"

#include "dpi.h"
#include "error_box.h"
#include "text.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace yomisuke::windows {
namespace {

constexpr UINT_PTR kOwnTextSubclass = 1;
constexpr UINT_PTR kWhiteBoxSubclass = 2;
constexpr COLORREF kBlack = RGB(0, 0, 0);

LRESULT CALLBACK ownText(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                         DWORD_PTR data) {
    auto* text = reinterpret_cast<std::wstring*>(data);
    switch (message) {
    case WM_SETTEXT:
        // FALSE, as Windows answers a text it could not take.
        return handled(
            label,
            [&] {
                *text = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
                InvalidateRect(label, nullptr, TRUE);
                return LRESULT{TRUE};
            },
            FALSE);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(text->size());
    case WM_GETTEXT: {
        if (wParam == 0)
            return 0;
        const std::size_t copied = text->copy(reinterpret_cast<wchar_t*>(lParam), wParam - 1);
        reinterpret_cast<wchar_t*>(lParam)[copied] = L'\0';
        return static_cast<LRESULT>(copied);
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(label, ownText, kOwnTextSubclass);
        delete text;
        break;
    }
    return DefSubclassProc(label, message, wParam, lParam);
}

// The ratio of the relative luminances of two colours, lighter over darker.
double contrastRatio(COLORREF a, COLORREF b) {
    const auto luminance = [](COLORREF colour) {
        const auto linear = [](BYTE channel) {
            const double c = channel / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
               0.0722 * linear(GetBValue(colour));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A font as the label's, narrowed until the text fits that width.
HFONT condensedToFit(HDC dc, HFONT font, const std::wstring& text, int room) {
    LOGFONTW description{};
    GetObjectW(font, sizeof description, &description);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    for (LONG width = metrics.tmAveCharWidth * room / std::max(1L, extent.cx); width > 0; --width) {
        description.lfWidth = width;
        const HFONT narrower = CreateFontIndirectW(&description);
        const HGDIOBJ previous = SelectObject(dc, narrower);
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, previous);
        if (extent.cx <= room || width == 1)
            return narrower;
        DeleteObject(narrower);
    }
    return nullptr;
}

void paint(HWND label, form::Align align) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(label, &paint);
    RECT box;
    GetClientRect(label, &box);
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, kBlack);
    SetBkMode(dc, TRANSPARENT);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = SelectObject(dc, font);
    const std::wstring text = windowText(label);
    HFONT condensed = nullptr;
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_TOP;
    if (align == form::Align::Centre) {
        format |= DT_CENTER;
    } else {
        box.left += scaled(form::kLineTextIndent, dpiOf(label));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        if (extent.cx > box.right - box.left) {
            condensed = condensedToFit(dc, font, text, box.right - box.left);
            SelectObject(dc, condensed);
        }
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
    SelectObject(dc, previous);
    if (condensed)
        DeleteObject(condensed);
    EndPaint(label, &paint);
}

LRESULT CALLBACK whiteBox(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR align) {
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE; // painted whole in WM_PAINT
    case WM_PAINT:
        handled(label, [&] {
            paint(label, static_cast<form::Align>(align));
            return LRESULT{0};
        });
        return 0;
    case WM_NCDESTROY:
        RemoveWindowSubclass(label, whiteBox, kWhiteBoxSubclass);
        break;
    }
    return DefSubclassProc(label, message, wParam, lParam);
}

} // namespace

void keepTextInLabel(HWND label) {
    auto* text = new std::wstring(windowText(label));
    SetWindowSubclass(label, ownText, kOwnTextSubclass, reinterpret_cast<DWORD_PTR>(text));
}

void paintWhiteBox(HWND label, form::Align align) {
    SetWindowSubclass(label, whiteBox, kWhiteBoxSubclass, static_cast<DWORD_PTR>(align));
}

HBRUSH labelColours(form::Colours colours, HDC dc) {
    if (colours != form::Colours::Black)
        return nullptr;
    // Black as designed where it reads on the window's colour; in a dark or
    // high-contrast scheme, the scheme's own text colour.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    constexpr double kReadable = 4.5;
    SetTextColor(dc,
                 contrastRatio(kBlack, face) >= kReadable ? kBlack : GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, face);
    return GetSysColorBrush(COLOR_BTNFACE);
}

} // namespace yomisuke::windows
