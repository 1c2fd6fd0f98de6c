#pragma once

// Wayland: Qt's title bar there offers to maximize a window of fixed size. The
// undo is reachable on its own so that it can be driven without a compositor.

#include <chrono>

class QWidget;

namespace yomisuke {

// Undoes every maximize request for the fixed-size `window`, from Qt's title
// bar or from the compositor; a request left unanswered for `giveUpAfter` is
// taken as refused, and the fixed size comes back.
void undoMaximizeRequests(QWidget& window, std::chrono::milliseconds giveUpAfter);

} // namespace yomisuke
