#pragma once

#include "form/form_design.h"

#include <cstdint>
#include <string>

namespace yomisuke {
class RandomSource;
}

// What START, STOP, RESET and the tick do, once for both windows. A window
// implements View over its own controls and forwards its handlers here; the
// labels and options stay the program's whole state, read and written through
// the view by their ids in the form's table.
namespace yomisuke::form {

class View {
  public:
    virtual ~View() = default;

    // A label's text, UTF-8.
    virtual std::string text(LabelId label) const = 0;
    // Called only for a text that differs from the one shown.
    virtual void setText(LabelId label, const std::string& text) = 0;
    virtual bool checked(RadioId option) const = 0;
    // Checks an option; the others of its group box go unchecked.
    virtual void check(RadioId option) = 0;
    // The maximum as the handlers read it: the field's text, clamped.
    virtual std::int32_t maximum() const = 0;

    // Whether Timer1 is enabled, and the one place it is switched; assistive
    // technology hears of a spin's start and end here, never of its ticks.
    // Throws when the platform has no timer to give.
    virtual bool spinning() const = 0;
    virtual void setSpinning(bool spinning) = 0;
    // A STOP's pick is on the newest history line: it is announced.
    virtual void pickLanded() = 0;
    // RESET cleared the history.
    virtual void historyCleared() {}
    // What the handlers wrote is to show now, not at a later frame.
    virtual void labelsChanged() {}
};

// Button1Click: Timer1 on; a second START changes nothing.
void start(View& view);
// Timer1Timer: one tick of the spinning display.
void spinTick(View& view, RandomSource& random);
// Button2Click: the final pick, Timer1 off, the pick pushed onto the history
// and announced.
void stop(View& view, RandomSource& random);
// Button3Click: the options, slots and separators as at start, no history.
void resetForm(View& view);

} // namespace yomisuke::form
