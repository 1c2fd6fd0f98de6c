#pragma once

#include <QString>

namespace yomisuke {

inline const QString kWindowTitle = QStringLiteral("ヨミスケVer.1.04");
// The name the desktop shows for the program (its taskbar entry).
inline const QString kApplicationTitle = QStringLiteral("予想ソフト「ヨミスケ」Ver.1.04");

} // namespace yomisuke
