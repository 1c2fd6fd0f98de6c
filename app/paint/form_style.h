#pragma once

#include <QProxyStyle>

class QStyleOptionGroupBox;

namespace yomisuke {

// The platform's style, with the classic desktop's group boxes and spin-field
// timing:
// - a group box is framed by an etched line, and its caption sits on the top
//   line a little in from the left, the line stopping short of it on each side.
//   The Fusion style frames them with an image it loads without naming the
//   format, and Qt then loads every image-format plugin installed to guess it:
//   a fifth of the start-up;
// - holding a spin arrow repeats after 400 ms, then every 100 ms; Ctrl does
//   not make a step ten.
class FormStyle : public QProxyStyle {
  public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

  private:
    void drawGroupBox(const QStyleOptionGroupBox& box, QPainter* painter,
                      const QWidget* widget) const;
};

} // namespace yomisuke
