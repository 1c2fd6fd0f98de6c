#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace yomisuke {

// What assistive technology reads of an integer spin field (the window's
// maximum): its value and range, and its text, which it can also select and
// edit. Qt's own answers to a screen reader's word query loop for ever on
// texts such as "-5"; these answer every query. A factory for
// QAccessible::installFactory.
QAccessibleInterface* fieldAccessible(const QString& className, QObject* object);

} // namespace yomisuke
