#pragma once

#include "form/form_design.h"

#include <windows.h>

#include <cstddef>
#include <string_view>
#include <vector>

// The form's controls, made from its design: Windows' own STATIC, BUTTON,
// EDIT and up-down controls, placed and lettered at the window's resolution.
namespace yomisuke::windows {

class Fonts;

// A control's ID is 100 plus the component's place in the design's order
// (Label1 is 100, Timer1's 105 is never used), so another process finds a
// control by its design name as well (GetDlgItem).
int controlId(std::string_view name);

class Controls {
  public:
    // Creates every control in Tab order first, so that the dialog manager's
    // Tab, arrow keys and groups follow the design, then the labels.
    Controls(HWND form, const Fonts& fonts);

    HWND operator[](std::string_view name) const;
    HWND upDown() const { return upDown_; }

    // The component a control was made from; null for other windows.
    const form::Component* componentOf(HWND control) const;

    // Places the controls and sets their fonts for the resolution of these
    // fonts; labels that fit their text are measured again in them.
    void layout(const Fonts& fonts) const;

  private:
    void create(HWND form, const form::Component& component);

    std::vector<HWND> windows_; // in the design's order; Timer1 has none
    HWND upDown_ = nullptr;
};

} // namespace yomisuke::windows
