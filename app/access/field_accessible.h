#pragma once

namespace yomisuke {

// What assistive technology reads of an integer spin field (the window's
// maximum): its value and range, and its text, which it can also select and
// edit. Qt's own answers to a screen reader's word query loop for ever on
// texts such as "-5"; these answer every query.
void installFieldAccessibility();

} // namespace yomisuke
