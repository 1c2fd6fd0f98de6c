#pragma once

#include <QCache>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QStyle>

namespace yomisuke {

// A slot shows one of at most a hundred texts, many times a second while it
// spins. It paints each text the way a plain label does once, keeps the
// picture, and afterwards only copies it: laying out a 48 px number again in
// every frame was the largest part of what a frame cost. A slot is a plain
// text without frame, margin or indent; one that is selectable or styled by a
// style sheet, or anything else, paints as any label does.
class SlotLabel final : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool paintsFromPictures() const;

    // Everything a plain label's text painting reads besides the text.
    struct Look {
        QFont font;
        QPalette palette;
        QStyle::State state;
        QRect contents;
        Qt::Alignment alignment;
        qreal ratio = 0;
        bool operator==(const Look&) const = default;
    };
    Look currentLook() const;
    QPixmap drawPicture(const Look& look);

    Look look_;
    // Enough for every number up to 31 (a race field has at most 18), a few
    // hundred kilobytes; above that, the numbers least recently shown are
    // drawn again.
    QCache<QString, QPixmap> pictures_{32};
};

} // namespace yomisuke
