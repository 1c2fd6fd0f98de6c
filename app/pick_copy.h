#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

class QLabel;
class QTimer;
class QWidget;

namespace yomisuke {

// Selecting and copying a pick. The slots and history lines can be selected
// with the mouse; Ctrl+C anywhere in the window copies the selected text, or
// else the newest pick, and beeps when there is none; a right-click on a slot
// or line offers Copy, and Shift+F10 or the Menu key on a control offers each
// slot and line.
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

    // What Ctrl+C does when there is nothing to copy: the desktop's beep by
    // default, as for any action that cannot be done.
    void setRefusal(std::function<void()> refuse) { refuse_ = std::move(refuse); }

  protected:
    // Watches the labels, whose Enter and Leave decide their selectability,
    // and the window, which hears a context menu asked for from the keyboard
    // (Shift+F10, the Menu key) on a control without one of its own.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void updateSelectable(QLabel* label, bool pointerOver) const;
    QLabel* watchedLabel(const QObject* object) const;
    // A slot while the slots spin.
    bool spinning(const QLabel* label) const;
    void copyFromKeyboard() const;
    void showMenu(QLabel* label, const QPoint& position) const;
    // コピー with each slot and history line under it, by its place.
    void showKeyboardMenu(const QPoint& globalPosition) const;

    const QTimer* spinTimer_;
    // The slots, then the history lines newest first: the order Ctrl+C looks
    // for a selection in.
    std::vector<QLabel*> labels_;
    std::size_t slotCount_;
    QHash<const QLabel*, QString> knownTexts_;
    QWidget* window_;
    std::function<void()> refuse_;
};

} // namespace yomisuke
