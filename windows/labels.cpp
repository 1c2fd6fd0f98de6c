#include "labels.h"

#include "dpi.h"
#include "error_box.h"
#include "form/colours.h"
#include "subclass.h"
#include "text.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <string>

namespace yomisuke::windows {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// What a label of ours knows beyond the static control's own.
struct Label {
    // Whether the text stays out of the static control's reach; a copy of
    // it is kept either way, for its paint and for the window to read.
    bool keepsText = false;
    std::wstring text;
    std::optional<form::Align> whiteBox;
    // The resolution its font was made for, which the indent follows.
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    // The narrowed font of the last text that did not fit, made once a text
    // rather than once a paint, and the font it was narrowed from.
    std::wstring condensedText;
    HFONT condensedFrom = nullptr;
    HFONT condensed = nullptr;

    ~Label() {
        if (condensed)
            DeleteObject(condensed);
    }
};

bool windowsHighContrast() {
    HIGHCONTRASTW scheme{};
    scheme.cbSize = sizeof scheme;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof scheme, &scheme, 0) &&
           (scheme.dwFlags & HCF_HIGHCONTRASTON);
}

HighContrastSetting highContrastSetting = windowsHighContrast;
// Read once a change of scheme, not once a paint.
std::optional<bool> highContrast;

bool inHighContrast() {
    if (!highContrast)
        highContrast = highContrastSetting();
    return *highContrast;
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

// The one paint routine of a white box, on the screen or into a copy; the
// DC is left as it came, as a caller printing several windows into it expects.
void paint(HWND window, Label& label, HDC dc) {
    const int saved = SaveDC(dc);
    RECT box;
    GetClientRect(window, &box);
    const bool scheme = inHighContrast();
    SetBkColor(dc, scheme ? GetSysColor(COLOR_WINDOW) : kWhite);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
    SetTextColor(dc, scheme ? GetSysColor(COLOR_WINDOWTEXT) : kBlack);
    SetBkMode(dc, TRANSPARENT);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    SelectObject(dc, font);
    const std::wstring& text = label.text;
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_TOP;
    if (*label.whiteBox == form::Align::Centre) {
        format |= DT_CENTER;
    } else {
        box.left += scaled(form::kLineTextIndent, label.dpi);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        const int room = box.right - box.left;
        if (extent.cx > room) {
            if (!label.condensed || label.condensedText != text || label.condensedFrom != font) {
                if (label.condensed)
                    DeleteObject(label.condensed);
                label.condensed = condensedToFit(dc, font, text, room);
                label.condensedText = text;
                label.condensedFrom = font;
            }
            SelectObject(dc, label.condensed);
        }
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
    RestoreDC(dc, saved);
}

// A new text is painted at once, through the same routine, as the static
// control paints its own: spinning slots would otherwise cost an invalidation
// and a WM_PAINT each (six round trips to Wine's server a slot, a tick), and
// the spin 1.36 times the CPU (bench/windows/devices, 2027-01-04). The
// picture right after STOP is the same either way (Look's as-seen test).
void paintNow(HWND window, Label& label) {
    if (!IsWindowVisible(window))
        return; // painted when shown
    const HDC dc = GetDC(window);
    if (!dc) {
        InvalidateRect(window, nullptr, FALSE);
        return;
    }
    paint(window, label, dc);
    ReleaseDC(window, dc);
}

LRESULT labelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void* data) {
    Label& label = *static_cast<Label*>(data);
    switch (message) {
    case WM_SETTEXT:
        // FALSE, as Windows answers a text it could not take.
        return handled(
            window,
            [&] {
                std::wstring text = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
                LRESULT taken = TRUE;
                if (!label.keepsText)
                    // The text, without the static control's own paint.
                    taken = DefWindowProcW(window, message, wParam, lParam);
                if (taken)
                    label.text = std::move(text);
                // Only a white box paints the text it keeps; the hidden last
                // draws paint nothing of theirs.
                if (label.whiteBox)
                    paintNow(window, label);
                return taken;
            },
            FALSE);
    case WM_GETTEXTLENGTH:
        if (label.keepsText)
            return static_cast<LRESULT>(label.text.size());
        break;
    case WM_GETTEXT:
        if (label.keepsText) {
            if (wParam == 0)
                return 0;
            const std::size_t copied =
                label.text.copy(reinterpret_cast<wchar_t*>(lParam), wParam - 1);
            reinterpret_cast<wchar_t*>(lParam)[copied] = L'\0';
            return static_cast<LRESULT>(copied);
        }
        break;
    case WM_ENABLE:
        // The static control paints a state change at once, as it does a text.
        if (label.whiteBox) {
            InvalidateRect(window, nullptr, FALSE);
            return DefWindowProcW(window, message, wParam, lParam);
        }
        break;
    case WM_ERASEBKGND:
        if (label.whiteBox)
            return TRUE; // painted whole with the text
        break;
    case WM_PAINT:
        if (label.whiteBox) {
            PAINTSTRUCT painting;
            const HDC dc = BeginPaint(window, &painting);
            handled(window, [&] {
                paint(window, label, dc);
                return LRESULT{0};
            });
            EndPaint(window, &painting);
            return 0;
        }
        break;
    case WM_PRINTCLIENT:
        if (label.whiteBox) {
            if ((lParam & PRF_CHECKVISIBLE) && !IsWindowVisible(window))
                return 0;
            return handled(window, [&] {
                paint(window, label, reinterpret_cast<HDC>(wParam));
                return LRESULT{0};
            });
        }
        break;
    case WM_NCDESTROY: {
        const LRESULT result = controlsOwn(window, message, wParam, lParam);
        delete &label;
        return result;
    }
    }
    return controlsOwn(window, message, wParam, lParam);
}

} // namespace

void prepareLabel(HWND window, const form::Component& design, bool keepsText) {
    const bool whiteBox = design.colours == form::Colours::BlackOnWhite;
    if (!keepsText && !whiteBox)
        return;
    auto* label = new Label;
    label->keepsText = keepsText;
    label->text = windowText(window);
    if (whiteBox)
        label->whiteBox = design.align;
    label->dpi = dpiOf(window);
    subclass(window, labelProcedure, label);
}

void labelResolution(HWND window, UINT dpi) {
    if (auto* label = static_cast<Label*>(subclassData(window, labelProcedure)))
        label->dpi = dpi;
}

std::wstring labelText(HWND label) {
    if (const auto* ours = static_cast<const Label*>(subclassData(label, labelProcedure)))
        return ours->text;
    return windowText(label);
}

HBRUSH labelColours(form::Colours colours, HDC dc) {
    if (colours != form::Colours::Black)
        return nullptr;
    // Black as designed where it reads on the window's colour; in a dark or
    // high-contrast scheme, the scheme's own text colour.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const bool blackReads = form::blackReadsOn({GetRValue(face), GetGValue(face), GetBValue(face)});
    SetTextColor(dc, blackReads ? kBlack : GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, face);
    return GetSysColorBrush(COLOR_BTNFACE);
}

void colourSchemeChanged() {
    highContrast.reset();
}

void readHighContrastFrom(HighContrastSetting setting) {
    highContrastSetting = setting ? setting : windowsHighContrast;
}

} // namespace yomisuke::windows
