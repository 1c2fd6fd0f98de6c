#pragma once

#include <QObject>

#include <vector>

class QLabel;
class QTimer;
class QWidget;

namespace yomisuke {

// Selecting and copying a pick. The slots and history lines can be selected
// with the mouse; Ctrl+C anywhere in the window copies the selected text, or
// else the newest pick; a right-click on a slot or line offers Copy.
//
// A selectable label keeps a text document that it lays out again on every
// change of its text: a thousand times a second for a spinning slot, ten
// lines at each STOP. So a label becomes selectable only while the pointer is
// over it or it holds a selection, and a slot never while it spins.
class PickCopy : public QObject {
  public:
    PickCopy(QWidget* window, const QTimer* spinTimer, std::vector<QLabel*> slots,
             std::vector<QLabel*> lines);

    // START and STOP tell it, so a slot under the pointer follows at once.
    void spinningChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void updateSelectable(QLabel* label, bool pointerOver) const;
    bool isSlot(const QLabel* label) const;
    void copyFromKeyboard() const;
    void showMenu(QLabel* label, const QPoint& position) const;

    const QTimer* spinTimer_;
    std::vector<QLabel*> slots_;
    std::vector<QLabel*> lines_; // newest first
};

} // namespace yomisuke
