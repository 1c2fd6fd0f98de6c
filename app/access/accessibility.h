#pragma once

namespace yomisuke {

// How assistive technology reads the window: a label's text through the text
// interface (so a slot can be named "1着" and still give its number), the
// maximum field's value, range and text, and the pick announcer as a
// notification. Once per process.
void installAccessibility();

} // namespace yomisuke
