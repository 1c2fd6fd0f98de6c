#include "form/handlers.h"

#include "draw/board.h"
#include "draw/final_pick.h"
#include "draw/tick.h"
#include "form/board_update.h"
#include "form/form_design.h"
#include "history/history.h"
#include "history/reset.h"

#include <exception>

namespace yomisuke::form {
namespace {

Board readBoard(const View& view) {
    Board board;
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        board.slots[i] = view.text(kSlots[i]);
        board.lastDraws[i] = view.text(kLastDraws[i]);
    }
    board.separator1 = view.text(kSeparators[0]);
    board.separator2 = view.text(kSeparators[1]);
    board.repeatsAllowed = !view.checked(kNoRepeatsButton);
    // The first checked button of 式別 decides, tested from ２連単式 to ３連複式.
    for (const auto& [button, kind] : kKindButtons) {
        if (view.checked(button)) {
            board.kind = kind;
            break;
        }
    }
    board.maximum = view.maximum();
    return board;
}

void update(View& view, LabelId label, const std::string& before,
            const std::string& after) {
    if (before != after)
        view.setText(label, after);
}

void writeBoard(View& view, const Board& before, const Board& after) {
    if (before.repeatsAllowed != after.repeatsAllowed)
        view.check(after.repeatsAllowed ? kRepeatsButton : kNoRepeatsButton);
    if (before.kind != after.kind) {
        for (const auto& [button, kind] : kKindButtons)
            if (kind == after.kind)
                view.check(button);
    }
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        update(view, kSlots[i], before.slots[i], after.slots[i]);
        update(view, kLastDraws[i], before.lastDraws[i], after.lastDraws[i]);
    }
    update(view, kSeparators[0], before.separator1, after.separator1);
    update(view, kSeparators[1], before.separator2, after.separator2);
}

History readHistory(const View& view) {
    History history;
    for (std::size_t row = 0; row < history.lines.size(); ++row)
        history.lines[row] = view.text(kHistoryLines[row]);
    return history;
}

void writeHistory(View& view, const History& before, const History& after) {
    for (std::size_t row = 0; row < after.lines.size(); ++row)
        update(view, kHistoryLines[row], before.lines[row], after.lines[row]);
}

// One step of the engine on the view's labels and options, read before it and
// written back as runAndWriteBack does.
template <typename Step> void runOnLabels(View& view, Step step) {
    runAndWriteBack(readBoard(view), step, [&view](const Board& before, const Board& after) {
        writeBoard(view, before, after);
    });
}

} // namespace

void start(View& view) {
    // Starting a running timer would restart its interval.
    if (view.spinning())
        return;
    view.setSpinning(true);
    view.labelsChanged();
}

void spinTick(View& view, RandomSource& random) {
    runOnLabels(view, [&random](Board& board) { tick(board, random); });
}

void stop(View& view, RandomSource& random) {
    runOnLabels(view, [&random](Board& board) { finalPick(board, random); });
    // The pick shows even if what follows fails: with the timer stopped, no
    // tick would bring it to the screen.
    std::exception_ptr failure;
    try {
        view.setSpinning(false);
        const History before = readHistory(view);
        History history = before;
        pushHistory(history, readBoard(view));
        writeHistory(view, before, history);
        view.pickLanded();
    } catch (...) {
        failure = std::current_exception();
    }
    view.labelsChanged();
    if (failure)
        std::rethrow_exception(failure);
}

void resetForm(View& view) {
    const History before = readHistory(view);
    History history = before;
    runOnLabels(view, [&history](Board& board) { reset(board, history); });
    writeHistory(view, before, history);
    view.labelsChanged();
    view.historyCleared();
}

} // namespace yomisuke::form
