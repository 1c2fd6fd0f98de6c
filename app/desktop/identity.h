#pragma once

#include "form/form_design.h"
#include "paint/fonts.h"

#include <QString>

namespace yomisuke {

// The name the desktop shows for the program (its taskbar entry and menu item).
inline const QString kApplicationTitle = designText(form::kWindow.applicationTitle);
// One id for the desktop entry, the metainfo, the icon and the window's class.
inline const QString kApplicationId = QStringLiteral("jp.yomisuke.Yomisuke");

} // namespace yomisuke
