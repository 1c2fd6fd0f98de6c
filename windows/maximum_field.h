#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

// SpinEdit1, the maximum: an EDIT with an up-down control at its right, held
// to the rules the Linux window's field follows (form/maximum_field.h). Keys
// and an input method's committed text bring digits, full-width too, signs
// and the decimal separator only; paste brings any text; Up, Down, the arrows
// and the wheel (with the focus only) step by one from the integer the text
// holds; losing the focus shows the value the handlers read.
namespace yomisuke::windows {

class MaximumField {
  public:
    // Makes the up-down control the edit's buddy, without UDS_SETBUDDYINT:
    // the steps are the field's own; its range and position are the field's.
    MaximumField(HWND edit, HWND upDown);
    ~MaximumField();
    MaximumField(const MaximumField&) = delete;
    MaximumField& operator=(const MaximumField&) = delete;

    // What the handlers read: the field's text clamped to 3 … 99, or 3. An
    // input method's composition is never part of the text.
    int value() const;

    // EN_CHANGE from the edit, which the window passes on: the arrows take
    // the value the handlers read.
    void textChanged();

    // UDN_DELTAPOS from the up-down control, which the window passes on.
    LRESULT upDownNotified(const NMUPDOWN& change);

    // The held arrow repeats after this long, then at this interval.
    static constexpr UINT kRepeatDelayMs = 400;
    static constexpr UINT kRepeatIntervalMs = 100;
    static constexpr UINT_PTR kRepeatTimer = 0x5E;
    static constexpr wchar_t kDelete = 0x7F;

  private:
    static LRESULT editProcedure(HWND, UINT, WPARAM, LPARAM, void* field);
    static LRESULT upDownProcedure(HWND, UINT, WPARAM, LPARAM, void* field);
    LRESULT edit(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT upDown(UINT message, WPARAM wParam, LPARAM lParam);

    void step(int steps);
    bool wheel(WPARAM wParam);
    void typed(wchar_t character, LPARAM keyData);
    // +1 over the up arrow, -1 over the down arrow, 0 elsewhere.
    int arrowAt(POINT point) const;
    // Ctrl+Backspace, as it deletes in Windows' other fields.
    void deleteWordBefore();
    void insert(std::u16string text);
    void commit(const std::u16string& text);
    void paste();
    void cancelComposition();
    void correct();
    std::u16string text() const;
    std::u16string decimalPoint() const;

    HWND edit_;
    HWND upDown_;
    int held_ = 0; // the arrow held down: +1 up, -1 down
    int wheelTurned_ = 0;
};

} // namespace yomisuke::windows
