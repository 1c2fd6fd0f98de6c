#include "label_text.h"

#include <QStringEncoder>

namespace yomisuke {

std::string toUtf8(QStringView text) {
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    // Every text a tick reads fits here, so a tick allocates nothing for them.
    char buffer[64];
    if (encoder.requiredSpace(text.size()) <= qsizetype{sizeof buffer})
        return std::string(buffer, encoder.appendToBuffer(buffer, text));
    std::string out(static_cast<std::size_t>(encoder.requiredSpace(text.size())), '\0');
    out.resize(static_cast<std::size_t>(encoder.appendToBuffer(out.data(), text) - out.data()));
    return out;
}

} // namespace yomisuke
