#pragma once

#include <QProxyStyle>

namespace yomisuke {

// The platform's style, but group boxes framed by an etched line as the window
// was designed. The Fusion style frames them with an image it loads without
// naming the format, and Qt then loads every image-format plugin installed to
// guess it: a fifth of the start-up.
class FormStyle : public QProxyStyle {
  public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace yomisuke
