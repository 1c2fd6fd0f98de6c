#pragma once

#include <QString>

namespace yomisuke {

// The name the desktop shows for the program (its taskbar entry and menu item).
// "Ver.1.04" is part of the name as designed, as it is of the window's title,
// and stays as written whatever the version number.
inline const QString kApplicationTitle = QStringLiteral("予想ソフト「ヨミスケ」Ver.1.04");
// One id for the desktop entry, the metainfo, the icon and the window's class.
inline const QString kApplicationId = QStringLiteral("jp.yomisuke.Yomisuke");

} // namespace yomisuke
