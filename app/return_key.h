#pragma once

class QAbstractButton;

namespace yomisuke {

// Return and Enter press the focused button as Space does: down while the key
// is held, clicked when it is released. The button does not become a default
// button, so nothing in its look changes.
void pressOnReturn(QAbstractButton* button);

} // namespace yomisuke
