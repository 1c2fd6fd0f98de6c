#pragma once

#include <QObject>

#include <vector>

class QLabel;
class QWidget;

namespace yomisuke {

// Copying a pick from the keyboard and from a context menu. Ctrl+C anywhere in
// the window copies the text selected in a slot or history line, or else the
// newest pick; a right-click on a slot or line offers Copy of that label.
class PickCopy : public QObject {
  public:
    PickCopy(QWidget* window, std::vector<QLabel*> copyable, const QLabel* newest);

  private:
    void copyFromKeyboard() const;
    void showMenu(QLabel* label, const QPoint& position) const;

    std::vector<QLabel*> copyable_;
    const QLabel* newest_;
};

} // namespace yomisuke
