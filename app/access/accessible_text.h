#pragma once

#include <QAccessible>
#include <QString>

namespace yomisuke {

enum class TextSide { Before, At, After };

// The piece of a text before, at or after an offset, as assistive technology
// asks for it: a character, a word (or the run of spaces or signs between
// words), a sentence, a line or paragraph, or the whole text. Qt 6.4's own
// answer loops for ever on some texts ("→", "-5"), freezing the program for a
// screen reader's word query, so every text the window exposes answers here.
//
// Offset -1 is the end of the text and -2 the cursor, as in Qt. An offset
// outside the text gives an empty piece at -1, -1; nothing before the first
// piece or after the last gives an empty piece at that end.
QString textAround(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                   TextSide side, int cursor, int* startOffset, int* endOffset);

// A text interface whose pieces come from textAround, over the whole text
// (text(0, characterCount())) and the caret.
class PieceQueries : public QAccessibleTextInterface {
  public:
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return textAround(text(0, characterCount()), offset, boundary, TextSide::Before,
                          cursorPosition(), startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return textAround(text(0, characterCount()), offset, boundary, TextSide::At,
                          cursorPosition(), startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return textAround(text(0, characterCount()), offset, boundary, TextSide::After,
                          cursorPosition(), startOffset, endOffset);
    }
};

} // namespace yomisuke
