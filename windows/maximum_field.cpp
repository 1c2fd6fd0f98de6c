#include "maximum_field.h"

#include "error_box.h"
#include "form/maximum_field.h"
#include "pick_copy.h"
#include "subclass.h"
#include "text.h"

#include <imm.h>
#include <windowsx.h>

#include <optional>
#include <string>

namespace yomisuke::windows {
namespace {

constexpr LPARAM kResult =
    GCS_RESULTSTR | GCS_RESULTCLAUSE | GCS_RESULTREADSTR | GCS_RESULTREADCLAUSE;

bool held(int key) {
    return GetKeyState(key) < 0;
}

// The clipboard's text; none where it holds no text or cannot be opened.
// Another program may hold it for a moment (a clipboard manager reads each
// new text): it is asked again, briefly, as a copy does.
std::optional<std::u16string> clipboardText(HWND owner) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT))
        return std::nullopt;
    if (!openClipboard(owner, [](HWND window) { return OpenClipboard(window) != FALSE; })) {
        refuse();
        return std::nullopt;
    }
    std::optional<std::u16string> text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data))) {
            // Another program's memory: read no further than its block, which
            // need not end in a terminator.
            const std::u16string_view block(chars, GlobalSize(data) / sizeof(char16_t));
            text = block.substr(0, block.find(u'\0'));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// A composition string of the input method's context: what it commits
// (GCS_RESULTSTR) or what it is still composing (GCS_COMPSTR).
std::u16string compositionText(HWND edit, DWORD which) {
    std::u16string text;
    if (const HIMC context = ImmGetContext(edit)) {
        const LONG bytes = ImmGetCompositionStringW(context, which, nullptr, 0);
        if (bytes > 0) {
            text.resize(static_cast<std::size_t>(bytes) / sizeof(char16_t));
            ImmGetCompositionStringW(context, which, text.data(), static_cast<DWORD>(bytes));
        }
        ImmReleaseContext(edit, context);
    }
    return text;
}

} // namespace

MaximumField::MaximumField(HWND edit, HWND upDown) : edit_(edit), upDown_(upDown) {
    // Every step is one: the control's own acceleration would step by more
    // as an arrow is held.
    UDACCEL oneAtATime{0, 1};
    SendMessageW(upDown_, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&oneAtATime));
    // The field's range and value, so that a screen reader meets one
    // spinner; each press is told to the field all the same (UDN_DELTAPOS
    // comes before the control looks at its limits), which decides what the
    // step does.
    SendMessageW(upDown_, UDM_SETRANGE32, static_cast<WPARAM>(form::kMaximumRange.minimum),
                 form::kMaximumRange.maximum);
    textChanged();
    subclass(edit_, editProcedure, this);
    subclass(upDown_, upDownProcedure, this);
    // The buddy only now: an up-down control that subclasses its buddy then
    // sits above ours, and the common controls, taking their last subclass
    // away, put back the procedure they found (Wine's without asking whether
    // another came on top since): ours, not the edit's.
    SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_), 0);
}

MaximumField::~MaximumField() {
    if (IsWindow(edit_))
        removeSubclass(edit_);
    if (IsWindow(upDown_))
        removeSubclass(upDown_);
}

int MaximumField::value() const {
    return form::fieldValue(text());
}

void MaximumField::textChanged() {
    SendMessageW(upDown_, UDM_SETPOS32, 0, value());
}

std::u16string MaximumField::text() const {
    const std::wstring shown = windowText(edit_);
    return {asU16(shown).begin(), asU16(shown).end()};
}

std::u16string MaximumField::decimalPoint() const {
    wchar_t point[8] = L".";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, point, 8);
    return std::u16string(asU16(point));
}

LRESULT MaximumField::upDownNotified(const NMUPDOWN& change) {
    if (change.iDelta != 0)
        step(change.iDelta > 0 ? 1 : -1);
    return TRUE; // the control's own position stays where it is
}

void MaximumField::step(int steps) {
    // A step is made on the field as typed: a composition still open goes.
    cancelComposition();
    const std::u16string shown = text();
    if (steps > 0 ? !form::canStepUp(shown) : !form::canStepDown(shown))
        return;
    SetWindowTextW(edit_, std::to_wstring(form::steppedValue(shown, steps)).c_str());
    SendMessageW(edit_, EM_SETSEL, 0, -1);
}

bool MaximumField::wheel(WPARAM wParam) {
    // Turned over the field on the way elsewhere, the wheel changes nothing.
    if (GetFocus() != edit_)
        return false;
    wheelTurned_ += GET_WHEEL_DELTA_WPARAM(wParam);
    const int notches = wheelTurned_ / WHEEL_DELTA;
    wheelTurned_ %= WHEEL_DELTA;
    for (int i = 0; i < (notches < 0 ? -notches : notches); ++i)
        step(notches > 0 ? 1 : -1);
    return true;
}

void MaximumField::typed(wchar_t character, LPARAM keyData) {
    // Ctrl+Backspace brings DEL, which the edit would show as a character.
    if (character == kDelete && held(VK_CONTROL)) {
        deleteWordBefore();
        return;
    }
    const std::u16string typed(1, static_cast<char16_t>(character));
    const form::Keystroke key{.text = typed,
                              .isReturn = character == L'\r' || character == L'\n',
                              .control = held(VK_CONTROL),
                              .alt = held(VK_MENU)};
    if (!form::takesKeystroke(key, decimalPoint())) {
        refuse();
        return;
    }
    std::u16string narrow = typed;
    form::narrowDigits(narrow);
    controlsOwn(edit_, WM_CHAR, static_cast<WPARAM>(narrow[0]), keyData);
}

void MaximumField::deleteWordBefore() {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // A selection goes, as Backspace takes it; else the spaces before the
    // caret and the word before them.
    if (start == end) {
        const std::wstring shown = windowText(edit_);
        while (start > 0 && shown[start - 1] == L' ')
            --start;
        while (start > 0 && shown[start - 1] != L' ')
            --start;
    }
    SendMessageW(edit_, EM_SETSEL, start, static_cast<LPARAM>(end));
    SendMessageW(edit_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
}

void MaximumField::insert(std::u16string text) {
    form::narrowDigits(text);
    const std::wstring wide(asWide(text));
    SendMessageW(edit_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

void MaximumField::commit(const std::u16string& text) {
    if (text.empty())
        return;
    if (!form::takesText(text, decimalPoint())) {
        refuse();
        return;
    }
    insert(text);
}

void MaximumField::paste() {
    // Nothing to paste (a picture, or the clipboard held by another
    // program): the field stays as it was, its selection too.
    std::optional<std::u16string> text = clipboardText(edit_);
    if (!text)
        return;
    // Paste brings any text, as far as its first line: a field has one.
    insert(text->substr(0, text->find_first_of(u"\r\n")));
}

void MaximumField::cancelComposition() {
    if (const HIMC context = ImmGetContext(edit_)) {
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
        ImmReleaseContext(edit_, context);
    }
}

void MaximumField::correct() {
    const std::u16string shown = text();
    const std::u16string corrected = form::correctedText(shown);
    if (corrected != shown)
        SetWindowTextW(edit_, std::wstring(asWide(corrected)).c_str());
}

LRESULT MaximumField::editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    void* field) {
    return handled(window, [&] {
        return static_cast<MaximumField*>(field)->edit(message, wParam, lParam);
    });
}

LRESULT MaximumField::edit(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter reaches the field, which refuses it as it refuses any key
        // that types nothing here, rather than the dialog manager.
        LRESULT code = controlsOwn(edit_, message, wParam, lParam);
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key && (key->message == WM_KEYDOWN || key->message == WM_CHAR) &&
            key->wParam == VK_RETURN)
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            step(wParam == VK_UP ? 1 : -1);
            return 0;
        }
        if (wParam == VK_RETURN)
            return 0; // its WM_CHAR beeps
        break;
    case WM_CHAR:
        typed(static_cast<wchar_t>(wParam), lParam);
        return 0;
    case WM_PASTE:
        paste();
        return 0;
    case WM_SETTEXT:
    case EM_REPLACESEL:
        // However a text arrives, full-width digits stand for ASCII ones.
        if (lParam) {
            std::u16string text(reinterpret_cast<const char16_t*>(lParam));
            form::narrowDigits(text);
            const std::wstring wide(asWide(text));
            return controlsOwn(edit_, message, wParam, reinterpret_cast<LPARAM>(wide.c_str()));
        }
        break;
    case WM_MOUSEWHEEL:
        if (wheel(wParam))
            return 0;
        break;
    // An input method composes in its own window, never in the field's
    // text: nothing counts until it is committed, and then it is typing.
    case WM_IME_SETCONTEXT:
        if (wParam)
            lParam =
                static_cast<LPARAM>(static_cast<ULONG_PTR>(lParam) | ISC_SHOWUICOMPOSITIONWINDOW);
        return DefWindowProcW(edit_, message, wParam, lParam);
    case WM_IME_STARTCOMPOSITION:
        if (const HIMC context = ImmGetContext(edit_)) {
            COMPOSITIONFORM place{CFS_POINT, {}, {}};
            GetCaretPos(&place.ptCurrentPos);
            ImmSetCompositionWindow(context, &place);
            ImmReleaseContext(edit_, context);
        }
        return DefWindowProcW(edit_, message, wParam, lParam);
    case WM_IME_COMPOSITION:
        if (lParam & GCS_RESULTSTR) {
            commit(compositionText(edit_, GCS_RESULTSTR));
            // An input method that finishes its entry itself as the focus
            // leaves may deliver it after WM_KILLFOCUS: corrected all the same.
            if (GetFocus() != edit_)
                correct();
        }
        return (lParam & ~kResult) ? DefWindowProcW(edit_, message, wParam, lParam & ~kResult) : 0;
    case WM_IME_ENDCOMPOSITION:
        return DefWindowProcW(edit_, message, wParam, lParam);
    case WM_IME_CHAR:
        commit(std::u16string(1, static_cast<char16_t>(wParam)));
        return 0;
    case WM_KILLFOCUS: {
        // A click elsewhere finishes what is still composing, as Japanese
        // input does in any field: taken as shown, as the input method would
        // commit it, and typed by the field's rules; then the field shows the
        // value the handlers read. (Taken here, not asked of the input method:
        // one that has already lost the field would deliver it nowhere.)
        const std::u16string composing = compositionText(edit_, GCS_COMPSTR);
        cancelComposition();
        commit(composing);
        correct();
        break;
    }
    }
    return controlsOwn(edit_, message, wParam, lParam);
}

LRESULT MaximumField::upDownProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      void* field) {
    return handled(window, [&] {
        return static_cast<MaximumField*>(field)->upDown(message, wParam, lParam);
    });
}

int MaximumField::arrowAt(POINT point) const {
    RECT arrows;
    GetClientRect(upDown_, &arrows);
    if (!PtInRect(&arrows, point))
        return 0;
    return point.y < (arrows.bottom - arrows.top) / 2 ? 1 : -1;
}

// The up-down control steps at the press and, held, repeats at its own pace;
// the field's is the design's: after 400 ms, then every 100 ms.
LRESULT MaximumField::upDown(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN: {
        held_ = arrowAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        const LRESULT result = controlsOwn(upDown_, message, wParam, lParam);
        SetTimer(upDown_, kRepeatTimer, kRepeatDelayMs, nullptr);
        return result;
    }
    case WM_TIMER:
        if (wParam == kRepeatTimer) {
            POINT pointer;
            GetCursorPos(&pointer);
            ScreenToClient(upDown_, &pointer);
            // Held, but moved off the arrow: no step until it is back.
            if (held_ != 0 && GetCapture() == upDown_ && arrowAt(pointer) == held_) {
                step(held_);
                SetTimer(upDown_, kRepeatTimer, kRepeatIntervalMs, nullptr);
            }
            return 0;
        }
        if (held_ != 0)
            return 0; // the control's own repeat
        break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        held_ = 0;
        KillTimer(upDown_, kRepeatTimer);
        break;
    case WM_MOUSEWHEEL:
        if (wheel(wParam))
            return 0;
        return DefWindowProcW(upDown_, message, wParam, lParam);
    }
    return controlsOwn(upDown_, message, wParam, lParam);
}

} // namespace yomisuke::windows
