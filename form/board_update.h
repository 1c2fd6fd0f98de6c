#pragma once

#include "draw/board.h"

#include <exception>

namespace yomisuke::form {

// Runs one step of the engine on a window's state, read as `before`, and
// writes back what it changed. What the step had written before an exception
// stays written, as the error box then reports it, and the exception goes on.
// (Not a scope guard: its destructor may not throw, and a label that failed to
// take its text would end the program instead of showing the error box.)
template <typename Step, typename Write>
void runAndWriteBack(const Board& before, Step&& step, Write&& write) {
    Board board = before;
    std::exception_ptr failure;
    try {
        step(board);
    } catch (...) {
        failure = std::current_exception();
    }
    write(before, board);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace yomisuke::form
