#pragma once

#include <QProxyStyle>

class QStyleOptionGroupBox;

namespace yomisuke {

// The platform's style, with the classic desktop's group boxes and spin-field
// timing:
// - a group box is framed by an etched line, and its caption sits on the top
//   line a little in from the left, the line stopping short of it on each side,
//   as on the classic desktop (GroupBoxCaption tests it; Fusion's own frame
//   and caption fail it). Start-up is the same either way: 1.14-1.17 × the
//   bare window with ours, 1.15-1.17 × with Fusion's frame (bench/devices,
//   2027-01-04);
// - holding a spin arrow repeats after 400 ms, then every 100 ms; Ctrl does
//   not make a step ten;
// - a radio button is clicked anywhere in its box, as designed, not only on
//   its circle and caption; assistive technology is given the same box;
// - a text taller than its box (a history line: 12 px high, its font's lines
//   13) starts at the box's top, where a label draws it while it can be
//   selected, instead of half a pixel above it, its glyphs touching the edge.
class FormStyle : public QProxyStyle {
  public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

  private:
    void drawGroupBox(const QStyleOptionGroupBox& box, QPainter* painter,
                      const QWidget* widget) const;
};

} // namespace yomisuke
