#include "pick_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QShortcut>

#include <algorithm>

namespace yomisuke {
namespace {

void copyText(const QString& text) {
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

QString selectedOrWhole(const QLabel* label) {
    return label->hasSelectedText() ? label->selectedText() : label->text();
}

} // namespace

PickCopy::PickCopy(QWidget* window, std::vector<QLabel*> copyable, const QLabel* newest)
    : QObject(window), copyable_(std::move(copyable)), newest_(newest) {
    // A label that has the focus and a selection takes Ctrl+C itself; this
    // shortcut serves the rest of the window.
    auto* shortcut = new QShortcut(QKeySequence::Copy, window);
    connect(shortcut, &QShortcut::activated, this, &PickCopy::copyFromKeyboard);

    for (QLabel* label : copyable_) {
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(label, &QWidget::customContextMenuRequested, this,
                [this, label](const QPoint& position) { showMenu(label, position); });
    }
}

void PickCopy::copyFromKeyboard() const {
    const auto selected = std::find_if(copyable_.begin(), copyable_.end(), [](const QLabel* label) {
        return label->hasSelectedText();
    });
    copyText(selected != copyable_.end() ? (*selected)->selectedText() : newest_->text());
}

void PickCopy::showMenu(QLabel* label, const QPoint& position) const {
    QMenu menu(label);
    QAction* copy = menu.addAction(QStringLiteral("コピー(&C)"), label,
                                   [label] { copyText(selectedOrWhole(label)); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(!label->text().isEmpty());
    menu.exec(label->mapToGlobal(position));
}

} // namespace yomisuke
