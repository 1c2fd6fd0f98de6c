#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace yomisuke {

// Lets assistive technology read a label's text through the text interface,
// so a slot can be named "1着" and still give its number, and selected. A
// factory for QAccessible::installFactory.
QAccessibleInterface* labelAccessible(const QString& className, QObject* object);

} // namespace yomisuke
