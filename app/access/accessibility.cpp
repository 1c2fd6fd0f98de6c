#include "accessibility.h"

#include "field_accessible.h"
#include "label_accessible.h"
#include "pick_announcer.h"

#include <QAccessible>

namespace yomisuke {

void installAccessibility() {
    QAccessible::installFactory(labelAccessible);
    QAccessible::installFactory(fieldAccessible);
    QAccessible::installFactory(announcerAccessible);
}

} // namespace yomisuke
