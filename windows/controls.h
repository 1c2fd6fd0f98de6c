#pragma once

#include "form/form_design.h"

#include <windows.h>

#include <array>
#include <vector>

// The form's controls, made from its design: Windows' own STATIC, BUTTON,
// EDIT and up-down controls, placed and lettered at the window's resolution.
namespace yomisuke::windows {

class Fonts;

// A control's ID is 100 plus the component's place in the design's order
// (Label1 is 100, Timer1's 105 is never used), so another process finds a
// control by its place in the design as well (GetDlgItem).
constexpr int controlId(form::Id id) {
    return 100 + static_cast<int>(form::indexOf(id));
}

// The order the controls are made in, their Z order: the order screen
// readers walk the window and, among the controls Tab visits, the dialog
// manager's Tab order, which stays the design's. Each label comes where it
// reads: the top row left to right, a field's caption just before the field
// (which takes its name from it), the history's heading before its lines and
// each row number just before its line.
std::vector<form::Id> readingOrder();

class Controls {
  public:
    // Creates every control in reading order (readingOrder()); the up-down
    // control comes just after its field.
    Controls(HWND form, const Fonts& fonts);

    // Null for Timer1, which is no window.
    HWND operator[](form::Id id) const { return windows_[form::indexOf(id)]; }
    HWND upDown() const { return upDown_; }

    // The component a control was made from; null for other windows.
    const form::Component* componentOf(HWND control) const;

    // Places the controls and sets their fonts for the resolution of these
    // fonts; labels that fit their text are measured again in them.
    void layout(const Fonts& fonts) const;

  private:
    void create(HWND form, const form::Component& component);

    std::array<HWND, form::kComponentCount> windows_{}; // by id
    HWND upDown_ = nullptr;
};

} // namespace yomisuke::windows
