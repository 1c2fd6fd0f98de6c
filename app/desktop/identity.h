#pragma once

#include <QString>

namespace yomisuke {

// The name the desktop shows for the program (its taskbar entry and menu item).
inline const QString kApplicationTitle = QStringLiteral("予想ソフト「ヨミスケ」Ver.1.04");
// One id for the desktop entry, the metainfo, the icon and the window's class.
inline const QString kApplicationId = QStringLiteral("jp.yomisuke.Yomisuke");

} // namespace yomisuke
