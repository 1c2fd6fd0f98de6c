#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

struct IAccPropServices;
struct IAccPropServer;

// What screen readers hear of the window beyond what Windows' controls tell
// them themselves (a button's, option's or group's caption is its name): the
// names the design gives controls whose text is not their name, and the row
// of each history line. Annotations through Windows' own accessibility
// (IAccPropServices); without it (Wine has none) the controls are as they are.
namespace yomisuke::windows {

class Accessibility {
  public:
    Accessibility();
    ~Accessibility();
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;

    // Whether Windows took the annotations.
    bool annotating() const { return services_ != nullptr; }

    void name(HWND control, std::string_view utf8);
    void description(HWND control, std::string_view utf8);
    // The control's value is its text, read when asked: a slot named 1着
    // still gives its number.
    void valueIsText(HWND control);

    // Tells assistive technology that a label's value changed: only once a
    // pick stands, never per tick (labels that keep their own text raise no
    // event of their own).
    static void valueChanged(HWND control);

  private:
    IAccPropServices* services_ = nullptr;
    IAccPropServer* textAsValue_ = nullptr;
    std::vector<HWND> annotated_;
};

} // namespace yomisuke::windows
