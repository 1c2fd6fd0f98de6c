#include "form1.h"

#include "accessibility.h"
#include "button_keys.h"
#include "controls.h"
#include "dpi.h"
#include "error_box.h"
#include "fonts.h"
#include "form/form_design.h"
#include "form/pick_copy.h"
#include "labels.h"
#include "maximum_field.h"
#include "pick_copy.h"
#include "system_dlls.h"
#include "text.h"

#include <dwmapi.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace yomisuke {
namespace {

using windows::narrow;
using windows::windowText;

constexpr wchar_t kClassName[] = L"TForm1";
// A single fixed border, a title bar with the system menu and minimize only.
// The window paints around its controls, never under them: a repaint erases
// nothing a control then has to draw again.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;
constexpr int kIconResource = 1;

HINSTANCE instance() {
    return GetModuleHandleW(nullptr);
}

// The class's icons, at the system's sizes, shared.
HICON classIcon(int systemSize) {
    const int side = GetSystemMetrics(systemSize);
    return static_cast<HICON>(LoadImageW(instance(), MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                         side, side, LR_DEFAULTCOLOR | LR_SHARED));
}

// The program's icon at the size the system asks for at that resolution,
// scaled down from a larger image where the icon holds none of that size
// (175 %), never up. The icon holds an image for 100, 125, 150 and 200 %.
// LoadIconWithScaleDown is Common Controls 6's.
HICON iconAt(int systemSize, UINT dpi) {
    using LoadScaledDown = HRESULT WINAPI(HINSTANCE, PCWSTR, int, int, HICON*);
    static const auto loadScaledDown =
        windows::systemFunction<LoadScaledDown>(L"comctl32.dll", "LoadIconWithScaleDown");
    const int side = GetSystemMetricsForDpi(systemSize, dpi);
    HICON icon = nullptr;
    if (loadScaledDown &&
        SUCCEEDED(loadScaledDown(instance(), MAKEINTRESOURCEW(kIconResource), side, side, &icon)))
        return icon;
    return static_cast<HICON>(LoadImageW(instance(), MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                         side, side, LR_DEFAULTCOLOR));
}

// The slot or history line a label is, if it is one: the labels that hold a
// pick to copy.
const form::CopyTarget* copyTargetOf(form::Id label) {
    const auto found = std::ranges::find(form::kCopyTargets, label,
                                         [](const form::CopyTarget& t) { return t.label.id(); });
    return found != form::kCopyTargets.end() ? &*found : nullptr;
}

bool isChecked(HWND option) {
    return SendMessageW(option, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool changesTheLook(UINT setting) {
    switch (setting) {
    case SPI_SETHIGHCONTRAST:
    case SPI_SETNONCLIENTMETRICS:
    case SPI_SETICONTITLELOGFONT:
    case SPI_SETFONTSMOOTHING:
    case SPI_SETFONTSMOOTHINGTYPE:
    case SPI_SETFONTSMOOTHINGCONTRAST:
    case SPI_SETFONTSMOOTHINGORIENTATION:
    case SPI_SETLOGICALDPIOVERRIDE:
        return true;
    default:
        return false;
    }
}

void registerClass(WNDPROC procedure) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance(), kClassName, &existing))
        return;
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = procedure;
    form.hInstance = instance();
    form.hIcon = classIcon(SM_CXICON);
    form.hIconSm = classIcon(SM_CXSMICON);
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    form.lpszClassName = kClassName;
    if (!RegisterClassExW(&form))
        throw std::runtime_error("ウィンドウを作れませんでした（クラスの登録に失敗）。");
}

} // namespace

TForm1::TForm1(TimeOfDayClock clock, IAccPropServices* annotations) : random_(std::move(clock)) {
    registerClass(windowProcedure);
    // At the design's position, 0, 0: on the primary monitor, whose
    // resolution the window then takes, before FormCreate centres it there.
    window_ = CreateWindowExW(kExStyle, kClassName, windows::widen(form::kWindow.caption).c_str(),
                              kStyle, 0, 0, 0, 0, nullptr, nullptr, instance(), this);
    if (!window_)
        throw std::runtime_error("ウィンドウを作れませんでした。");
    try {
        const UINT dpi = windows::dpiOf(window_);
        fonts_ = std::make_unique<windows::Fonts>(dpi);
        controls_ = std::make_unique<windows::Controls>(window_, *fonts_);
        prepareControls(annotations);
        const ACCEL copy{FVIRTKEY | FCONTROL, 'C', kCopyCommand};
        shortcuts_ = CreateAcceleratorTableW(const_cast<ACCEL*>(&copy), 1);

        resize(dpi, {0, 0});
        showIcons(dpi);
        FormCreate();
    } catch (...) {
        // No destructor runs for an object never made: the window, which
        // would call into it once it is gone, forgets it and goes now.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        release();
        throw;
    }
}

TForm1::~TForm1() {
    release();
}

void TForm1::release() {
    accessibility_.reset();
    if (IsWindow(window_))
        DestroyWindow(window_);
    if (shortcuts_)
        DestroyAcceleratorTable(shortcuts_);
    for (const HICON shown : icons_)
        if (shown)
            DestroyIcon(shown);
}

void TForm1::showIcons(UINT dpi) {
    // The title bar's and the taskbar's icons drawn for this resolution, not
    // scaled from the system's: sharp at 150 % as at 100 %.
    const std::array<HICON, 2> shown{iconAt(SM_CXSMICON, dpi), iconAt(SM_CXICON, dpi)};
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(shown[0]));
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(shown[1]));
    for (const HICON previous : std::exchange(icons_, shown))
        if (previous)
            DestroyIcon(previous);
}

void TForm1::prepareControls(IAccPropServices* annotations) {
    field_ =
        std::make_unique<windows::MaximumField>(control(form::kMaximumField), controls_->upDown());
    accessibility_ = annotations ? std::make_unique<windows::Accessibility>(annotations)
                                 : std::make_unique<windows::Accessibility>();
    for (const form::Component& c : form::components()) {
        const HWND window = control(c.id);
        if (c.kind == form::Kind::PushButton)
            windows::pressOnReturnAndEveryClick(window);
        if (c.kind == form::Kind::Label)
            windows::prepareLabel(window, c,
                                  form::isOneOf(c.id, form::kSlots) ||
                                      form::isOneOf(c.id, form::kLastDraws));
        if (form::isOneOf(c.id, form::kSlots))
            accessibility_->slot(window, c.accessibleName);
        else if (!c.accessibleName.empty())
            accessibility_->name(window, c.accessibleName);
        // The arrows are the field's: the same name, its range and value.
        if (c.kind == form::Kind::SpinField)
            accessibility_->name(controls_->upDown(), c.accessibleName);
        if (!c.accessibleDescription.empty())
            accessibility_->description(window, c.accessibleDescription);
        if (form::isOneOf(c.id, form::kHistoryLines))
            accessibility_->line(window);
    }
    accessibility_->liveRegion(control(form::kHistoryLines.front()));
    focus_ = control(form::kTabOrder.front());
}

HWND TForm1::control(form::Id id) const {
    return (*controls_)[id];
}

HWND TForm1::spinArrows() const {
    return controls_->upDown();
}

SIZE TForm1::outerSizeAt(UINT dpi) const {
    const SIZE client{windows::scaled(form::kWindow.clientWidth, dpi),
                      windows::scaled(form::kWindow.clientHeight, dpi)};
    return windows::outerSize(client, kStyle, kExStyle, dpi);
}

bool TForm1::preTranslate(MSG& message) {
    if (!IsWindow(window_))
        return false;
    if (TranslateAcceleratorW(window_, shortcuts_, &message))
        return true;
    return IsDialogMessageW(window_, &message);
}

LRESULT CALLBACK TForm1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Until the controls exist, and once the window is gone, Windows' defaults.
    if (!form || !form->controls_ || form->window_ != window)
        return DefWindowProcW(window, message, wParam, lParam);
    return windows::handled(window, [&] { return form->dispatch(message, wParam, lParam); });
}

LRESULT TForm1::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_TIMER:
        // A tick already posted when the timer was stopped is not one of its ticks.
        if (wParam == kTimer1 && timerEnabled_) {
            Timer1Timer();
            return 0;
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom == controls_->upDown() && header->code == UDN_DELTAPOS)
            return field_->upDownNotified(*reinterpret_cast<const NMUPDOWN*>(lParam));
        break;
    }
    case WM_CTLCOLORSTATIC:
        if (const form::Component* label = controls_->componentOf(reinterpret_cast<HWND>(lParam)))
            if (const HBRUSH brush =
                    windows::labelColours(label->colours, reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_CONTEXTMENU:
        // Elsewhere, the title bar's window menu among them, Windows' own.
        if (contextMenu(reinterpret_cast<HWND>(wParam),
                        {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            return 0;
        break;
    case WM_ACTIVATE:
        activated(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(focus_);
        return 0;
    case DM_GETDEFID: {
        // The dialog manager asks which button is the default: none is but
        // the push button that has the focus, as it shows (showDefaultFrame).
        const HWND focused = GetFocus();
        const form::Component* c = controls_->componentOf(focused);
        if (c && c->kind == form::Kind::PushButton)
            return MAKELRESULT(GetDlgCtrlID(focused), DC_HASDEFID);
        return 0;
    }
    case DM_SETDEFID:
        return FALSE;
    case WM_GETDPISCALEDSIZE:
        // The client area scales exactly; the frame at its own measure.
        *reinterpret_cast<SIZE*>(lParam) = outerSizeAt(static_cast<UINT>(wParam));
        return TRUE;
    case WM_DPICHANGED:
        dpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_WINDOWPOSCHANGED:
        // DWM gives the frame it draws only once the window has been shown:
        // then the window is centred again, by that frame. Started minimized
        // (a shortcut set so), it is centred when first restored.
        if (!shownOnce_ && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW)) {
            shownOnce_ = true;
            centreWhenRestored_ = true;
        }
        if (IsWindowVisible(window_) && !IsIconic(window_)) {
            if (std::exchange(resizeWhenRestored_, false)) {
                RECT place;
                GetWindowRect(window_, &place);
                resize(windows::dpiOf(window_), {place.left, place.top});
            }
            if (std::exchange(centreWhenRestored_, false))
                centreOnScreen();
        }
        break;
    case WM_SYSCOLORCHANGE:
        // The common controls take the new colours only when told.
        SendMessageW(controls_->upDown(), WM_SYSCOLORCHANGE, 0, 0);
        schemeChanged(false);
        break;
    case WM_SETTINGCHANGE:
        // High contrast, fonts, the title bar's or the borders' size, the
        // resolution: the window looks different. Any other setting
        // (environment, locale, the accent colour…) leaves it as it is.
        if (changesTheLook(static_cast<UINT>(wParam)))
            schemeChanged(wParam == SPI_SETNONCLIENTMETRICS || wParam == SPI_SETHIGHCONTRAST);
        break;
    case WM_THEMECHANGED:
        schemeChanged(true);
        break;
    case WM_DESTROY:
        if (timerEnabled_)
            KillTimer(window_, kTimer1);
        if (quitWhenClosed_)
            PostQuitMessage(0);
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void TForm1::command(int id, int code) {
    if (id == kCopyCommand && code == 1) { // from the shortcut table
        copyShortcut();
        return;
    }
    const HWND from = GetDlgItem(window_, id);
    const form::Component* component = controls_->componentOf(from);
    // Enter and Esc bring IDOK and IDCANCEL from the dialog manager: the
    // window has neither a default nor a cancel button.
    if (!component)
        return;
    // A plain window does not keep its focused control as a dialog does: it
    // remembers the last to have it, to give it back when reactivated.
    if (code == BN_SETFOCUS || code == EN_SETFOCUS) {
        focus_ = from;
        showDefaultFrame(from);
    }
    if (code == EN_CHANGE && field_)
        field_->textChanged();
    if (code != BN_CLICKED)
        return;
    if (component->kind == form::Kind::RadioButton)
        moveTabStopsToCheckedRadios(); // no handler of the design's, only Tab's stop
    else if (component->id == form::kStartButton)
        Button1Click();
    else if (component->id == form::kStopButton)
        Button2Click();
    else if (component->id == form::kResetButton)
        Button3Click();
}

void TForm1::showDefaultFrame(HWND focused) const {
    // As in a dialog without a default button: the push button that has the
    // focus, however it came there (Tab, a click, the program), is the one
    // Enter presses and shows the default frame; no other does.
    for (const form::Component& c : form::components()) {
        if (c.kind != form::Kind::PushButton)
            continue;
        const HWND button = control(c.id);
        const bool wanted = button == focused;
        const bool shown = (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        if (wanted != shown)
            SendMessageW(button, BM_SETSTYLE, wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

void TForm1::activated(bool active) {
    if (active)
        SetFocus(focus_);
}

bool TForm1::copyable(const form::CopyTarget& target) const {
    return form::offersCopy(target, windowText(control(target.label)), timerEnabled_);
}

bool TForm1::contextMenu(HWND label, POINT screen) {
    const form::Component* component = controls_->componentOf(label);
    const bool fromKeyboard = screen.x == -1 && screen.y == -1;
    if (fromKeyboard) {
        RECT box;
        GetWindowRect(label, &box);
        screen = {box.left, box.bottom};
    }
    if (const form::CopyTarget* target = component ? copyTargetOf(component->id) : nullptr) {
        if (windows::copyChosen(window_, screen, copyable(*target)))
            windows::copyText(window_, windowText(label));
        return true;
    }
    // The keyboard reaches the labels through a control that has the focus.
    if (!fromKeyboard || !component)
        return false;
    std::vector<windows::CopyMenuEntry> entries;
    for (std::size_t i = 0; i < form::kCopyTargets.size(); ++i) {
        const form::CopyTarget& target = form::kCopyTargets[i];
        entries.push_back(
            {form::copyMenuItem(windows::widen(target.place), windowText(control(target.label))),
             copyable(target), i > 0 && form::kCopyTargets[i - 1].slot != target.slot});
    }
    const int chosen = windows::copyEntryChosen(window_, screen, entries);
    if (chosen >= 0)
        windows::copyText(
            window_,
            windowText(control(form::kCopyTargets[static_cast<std::size_t>(chosen)].label)));
    return true;
}

void TForm1::copyShortcut() {
    const HWND field = control(form::kMaximumField);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // The field's selection, as its own WM_COPY would take it, but asking
    // again while another program holds the clipboard.
    std::optional<std::wstring> selection;
    if (GetFocus() == field && start != end)
        selection = windowText(field).substr(start, end - start);
    const std::optional<std::wstring> text =
        form::copiedByShortcut(selection, windowText(control(form::kHistoryLines.front())));
    // Nothing to copy yet: Windows' beep, and the clipboard as it was.
    if (text)
        windows::copyText(window_, *text);
    else
        windows::refuse();
}

void TForm1::dpiChanged(UINT dpi, const RECT& suggested) {
    // The controls take the new fonts before the old ones are deleted.
    auto fonts = std::make_unique<windows::Fonts>(dpi);
    controls_->layout(*fonts);
    fonts_ = std::move(fonts);
    resize(dpi, {suggested.left, suggested.top});
    showIcons(dpi);
    // Everything is drawn anew at the new size: what the old layout left
    // inside the group boxes, which paint only their frames, would stay.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TForm1::schemeChanged(bool frameMayChange) {
    windows::colourSchemeChanged();
    // The client area stays as designed inside whatever frame Windows now
    // draws; minimized, once it is restored.
    if (frameMayChange && IsIconic(window_)) {
        resizeWhenRestored_ = true;
    } else if (frameMayChange) {
        RECT place;
        GetWindowRect(window_, &place);
        resize(windows::dpiOf(window_), {place.left, place.top});
    }
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void TForm1::resize(UINT dpi, POINT topLeft) {
    // The client area exactly as designed at this resolution, the frame as
    // Windows draws it now: measured, so no guess of its size can be off.
    const SIZE client{windows::scaled(form::kWindow.clientWidth, dpi),
                      windows::scaled(form::kWindow.clientHeight, dpi)};
    SIZE outer = outerSizeAt(dpi);
    SetWindowPos(window_, nullptr, topLeft.x, topLeft.y, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RECT now;
    GetClientRect(window_, &now);
    if (now.right == client.cx && now.bottom == client.cy)
        return;
    outer.cx += client.cx - now.right;
    outer.cy += client.cy - now.bottom;
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::FormCreate() {
    centreOnScreen();
}

void TForm1::centreOnScreen() {
    // The outer frame as drawn: Windows 10 and later add invisible borders to
    // the window's rectangle, which DWM leaves out of its frame bounds.
    RECT window;
    GetWindowRect(window_, &window);
    RECT frame = window;
    static const auto frameAttribute = windows::systemFunction<decltype(DwmGetWindowAttribute)>(
        L"dwmapi.dll", "DwmGetWindowAttribute");
    if (!frameAttribute ||
        FAILED(frameAttribute(window_, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame)) ||
        IsRectEmpty(&frame))
        frame = window;
    const int outerWidth = frame.right - frame.left;
    const int outerHeight = frame.bottom - frame.top;
    // The primary screen's size.
    const int top = form::centredOffset(GetSystemMetrics(SM_CYSCREEN), outerHeight);
    const int left = form::centredOffset(GetSystemMetrics(SM_CXSCREEN), outerWidth);
    SetWindowPos(window_, nullptr, left - (frame.left - window.left),
                 top - (frame.top - window.top), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::Button1Click() {
    form::start(*this);
}

void TForm1::Timer1Timer() {
    form::spinTick(*this, random_);
}

void TForm1::Button2Click() {
    form::stop(*this, random_);
}

void TForm1::Button3Click() {
    form::resetForm(*this);
}

std::array<std::wstring, form::kSlots.size()> TForm1::slotTexts() const {
    std::array<std::wstring, form::kSlots.size()> shown;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = windows::labelText(control(form::kSlots[i]));
    return shown;
}

void TForm1::setSpinning(bool spinning) {
    if (spinning) {
        if (!SetTimer(window_, kTimer1, form::kTimerIntervalMs, nullptr))
            throw std::runtime_error("タイマーが足りないため、回転を始められませんでした。");
        timerEnabled_ = true;
        slotChanges_.started(slotTexts());
        return;
    }
    KillTimer(window_, kTimer1);
    timerEnabled_ = false;
    // Assistive technology hears the pick, not the spin.
    const auto changed = slotChanges_.stopped(slotTexts());
    for (std::size_t i = 0; i < changed.size(); ++i)
        if (changed[i])
            windows::Accessibility::valueChanged(control(form::kSlots[i]));
}

std::string TForm1::text(form::LabelId label) const {
    return narrow(windows::labelText(control(label)));
}

void TForm1::setText(form::LabelId label, const std::string& text) {
    const HWND shown = control(label);
    windows::setText(shown, text);
    // A slot blanked by RESET says so; while spinning, only the pick will.
    if (!timerEnabled_ && form::isOneOf(label, form::kSlots))
        windows::Accessibility::valueChanged(shown);
}

std::int32_t TForm1::maximum() const {
    return field_->value();
}

void TForm1::pickLanded() {
    // Screen readers speak the pick from its line: never a tick, once a STOP.
    windows::Accessibility::pickLanded(control(form::kHistoryLines.front()));
}

bool TForm1::checked(form::RadioId option) const {
    return isChecked(control(option));
}

void TForm1::check(form::RadioId option) {
    // Checking a button by program unchecks the others of its group box.
    const std::optional<form::Id> group = form::component(option).parent;
    for (const form::Component& c : form::components())
        if (c.kind == form::Kind::RadioButton && c.parent == group)
            SendMessageW(control(c.id), BM_SETCHECK, c.id == option ? BST_CHECKED : BST_UNCHECKED,
                         0);
    moveTabStopsToCheckedRadios();
}

void TForm1::moveTabStopsToCheckedRadios() {
    // Tab enters a group at its checked button.
    for (const form::Component& c : form::components()) {
        if (c.kind != form::Kind::RadioButton)
            continue;
        const HWND radio = control(c.id);
        const LONG_PTR style = GetWindowLongPtrW(radio, GWL_STYLE);
        const LONG_PTR wanted = isChecked(radio) ? style | WS_TABSTOP : style & ~WS_TABSTOP;
        if (wanted != style)
            SetWindowLongPtrW(radio, GWL_STYLE, wanted);
    }
}

} // namespace yomisuke
