#pragma once

namespace yomisuke {

// Lets assistive technology read a label's text through the text interface,
// so a slot can be named "1着" and still give its number, and selected.
void installLabelAccessibility();

} // namespace yomisuke
