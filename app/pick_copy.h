#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <cstddef>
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
// lines at each STOP. So a label is selectable only while the pointer is over
// it or it holds a selection, and a slot never while it spins; a new text
// clears the selection, so after each handler the window asks again.
class PickCopy : public QObject {
  public:
    // The history lines come newest first.
    PickCopy(QWidget* window, const QTimer* spinTimer, std::vector<QLabel*> slots,
             std::vector<QLabel*> lines);

    // After START, STOP and RESET: the spinning state or the texts changed.
    void labelsChanged();

  protected:
    // Watches the labels only: Enter and Leave decide their selectability.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void updateSelectable(QLabel* label, bool pointerOver) const;
    QLabel* watchedLabel(const QObject* object) const;
    // A slot while the slots spin.
    bool spinning(const QLabel* label) const;
    void copyFromKeyboard() const;
    void showMenu(QLabel* label, const QPoint& position) const;

    const QTimer* spinTimer_;
    // The slots, then the history lines newest first: the order Ctrl+C looks
    // for a selection in.
    std::vector<QLabel*> labels_;
    std::size_t slotCount_;
    QHash<const QLabel*, QString> knownTexts_;
};

} // namespace yomisuke
