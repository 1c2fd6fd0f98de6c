#pragma once

#include <QLabel>
#include <QString>

#include <string>

namespace yomisuke {

// The labels' texts as the draw engine reads and writes them, in UTF-8.

// UTF-16 to UTF-8 through a buffer on the stack: the short texts a tick reads
// (numbers and a single sign) then fit a std::string's own buffer and cost no
// allocation, as QString::toUtf8's QByteArray would.
std::string toUtf8(QStringView text);

inline std::string labelText(const QLabel* label) {
    return toUtf8(label->text());
}

} // namespace yomisuke
