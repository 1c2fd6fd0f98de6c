#pragma once

#include "form/form_design.h"
#include "form/pick_copy.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>

class QLabel;
class QTimer;
class QWidget;

namespace yomisuke {

// Selecting and copying a pick. The slots and history lines can be selected
// with the mouse; Ctrl+C anywhere in the window copies the selected text, or
// else the newest pick, and beeps when there is none; a right-click on a slot
// or line offers Copy, and Shift+F10 or the Menu key on a control offers each
// slot and line. What is offered and copied follows form/pick_copy.h, as in
// the Windows window.
//
// A selectable label keeps a text document that it lays out again on every
// change of its text: a thousand times a second for a spinning slot, ten
// lines at each STOP. So a label is selectable only while the pointer is over
// it or it holds a selection, and a slot never while it spins; a new text
// clears the selection, so after each handler the window asks again.
class PickCopy : public QObject {
  public:
    // The labels, by their ids in the form's table.
    PickCopy(QWidget* window, const QTimer* spinTimer,
             const std::function<QLabel*(form::LabelId)>& labelOf);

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
    // Index i is the label of form::kCopyTargets[i].
    void updateSelectable(std::size_t i, bool pointerOver) const;
    // A slot while the slots spin.
    bool spinning(std::size_t i) const;
    bool offers(std::size_t i) const;
    void copyFromKeyboard() const;
    void showMenu(std::size_t i, const QPoint& position) const;
    // コピー with each slot and history line under it, by its place.
    void showKeyboardMenu(const QPoint& globalPosition) const;

    const QTimer* spinTimer_;
    std::array<QLabel*, form::kCopyTargets.size()> labels_{};
    QLabel* newest_;
    QHash<const QLabel*, QString> knownTexts_;
    QWidget* window_;
    std::function<void()> refuse_;
};

} // namespace yomisuke
