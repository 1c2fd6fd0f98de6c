#pragma once

#include <QHash>
#include <QLabel>
#include <QPixmap>

namespace yomisuke {

// A slot shows one of at most a hundred texts, sixty times a second while it
// spins. It paints each text the way any label does once, keeps the picture,
// and afterwards only copies it: laying out a 48 px number again in every
// frame was the largest part of what a frame cost.
class SlotLabel final : public QLabel {
  public:
    SlotLabel(const QString& text, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QPixmap drawPicture(qreal ratio);

    QHash<QString, QPixmap> pictures_;
};

} // namespace yomisuke
