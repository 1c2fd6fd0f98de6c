#pragma once

#include "draw/random_source.h"
#include "form/handlers.h"
#include "form/pick_copy.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>

struct IAccPropServices;

namespace yomisuke {

namespace windows {
class Accessibility;
class Controls;
class Fonts;
class MaximumField;
} // namespace windows

// The main window. Its labels and options hold the program's whole state; the
// handlers, shared with the Linux window (form/handlers.h), read and write
// them through this window as their view. One window class, one window
// procedure that passes each event to its handler.
class TForm1 : private form::View {
  public:
    // Creates the window from the design, hidden, and centres it (FormCreate).
    // What screen readers are told beyond the controls' own goes through
    // Windows' annotation service, or through the one given.
    explicit TForm1(TimeOfDayClock clock = systemTimeOfDayMs,
                    IAccPropServices* annotations = nullptr);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND handle() const { return window_; }
    // A component's control: form::Id::Label1, form::kStopButton… (none for Timer1).
    HWND control(form::Id id) const;
    HWND spinArrows() const;
    // Whether Timer1 is enabled: the slots spin.
    bool spinning() const override { return timerEnabled_; }

    // For the message loop, before a message is dispatched: the window's
    // shortcut (Ctrl+C) and the dialog manager's keys (Tab, arrows, Space).
    bool preTranslate(MSG& message);

    // The program ends when this window closes.
    void quitWhenClosed() { quitWhenClosed_ = true; }

    void Button1Click();
    void Button2Click();
    void Timer1Timer();
    void FormCreate();
    void Button3Click();

    static constexpr UINT_PTR kTimer1 = 1;
    static constexpr int kCopyCommand = 1000;

  private:
    // The window and what it holds of Windows', gone.
    void release();
    static LRESULT CALLBACK windowProcedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void command(int id, int code);
    void activated(bool active);
    void showDefaultFrame(HWND focused) const;
    // The コピー menu of a slot or a history line, or from the keyboard on any
    // other control the menu of them all; false where Windows' own is meant.
    bool contextMenu(HWND control, POINT screen);
    // What a slot or a history line shows is a pick to copy.
    bool copyable(const form::CopyTarget& target) const;
    void copyShortcut();
    void dpiChanged(UINT dpi, const RECT& suggested);
    SIZE outerSizeAt(UINT dpi) const;
    void resize(UINT dpi, POINT topLeft);
    void showIcons(UINT dpi);
    // Colours or frame metrics changed: repainted, and the frame measured
    // again where it may have.
    void schemeChanged(bool frameMayChange);
    void prepareControls(IAccPropServices* annotations);
    void centreOnScreen();

    // The view the handlers work through.
    std::string text(form::LabelId label) const override;
    void setText(form::LabelId label, const std::string& text) override;
    bool checked(form::RadioId option) const override;
    void check(form::RadioId option) override;
    std::int32_t maximum() const override;
    // The slots start or stop spinning: the one place the timer is switched.
    void setSpinning(bool spinning) override;
    std::array<std::wstring, form::kSlots.size()> slotTexts() const;
    void pickLanded() override;
    void moveTabStopsToCheckedRadios();

    RandomSource random_;
    HWND window_ = nullptr;
    std::unique_ptr<windows::Fonts> fonts_;
    std::unique_ptr<windows::Controls> controls_;
    std::unique_ptr<windows::MaximumField> field_;
    std::unique_ptr<windows::Accessibility> accessibility_;
    HACCEL shortcuts_ = nullptr;
    bool timerEnabled_ = false;
    // At a spin's end, the slots whose number changed say so.
    form::SlotChanges<std::wstring> slotChanges_;
    HWND focus_ = nullptr; // the control to give the focus back to
    bool quitWhenClosed_ = false;
    bool shownOnce_ = false;
    bool centreWhenRestored_ = false;
    bool resizeWhenRestored_ = false;
    std::array<HICON, 2> icons_{}; // small and big, at the window's resolution
};

} // namespace yomisuke
