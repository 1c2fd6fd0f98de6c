#include "accessible_text.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace yomisuke {
namespace {

// Where the pieces of a text begin, and its end: 0, …, size.
std::vector<int> pieceEdges(const QString& text, QAccessible::TextBoundaryType boundary) {
    const int size = static_cast<int>(text.size());
    std::vector<int> edges{0};
    const auto add = [&edges](int edge) {
        if (edge > edges.back())
            edges.push_back(edge);
    };
    switch (boundary) {
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        const auto type = boundary == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                          : boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                  : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(type, text);
        // Each step moves forward or ends; the bound only guards against a finder that would not.
        for (int steps = 0; steps <= size; ++steps) {
            const qsizetype next = finder.toNextBoundary();
            if (next <= edges.back())
                break;
            add(static_cast<int>(next));
        }
        break;
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        for (int i = 0; i < size; ++i)
            if (text[i] == u'\n')
                add(i + 1);
        break;
    case QAccessible::NoBoundary:
        break;
    }
    add(size);
    return edges;
}

} // namespace

QString textAround(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                   TextSide side, int cursor, int* startOffset, int* endOffset) {
    const int size = static_cast<int>(text.size());
    if (offset == -1)
        offset = size;
    else if (offset == -2)
        offset = cursor;
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > size)
        return {};

    const std::vector<int> edges = pieceEdges(text, boundary);
    const int pieces = static_cast<int>(edges.size()) - 1;
    // The piece the offset is in; at the end, the last piece, but for a
    // character, of which there is none at the end.
    int at =
        static_cast<int>(std::upper_bound(edges.begin(), edges.end(), offset) - edges.begin()) - 1;
    if (offset == size && boundary != QAccessible::CharBoundary)
        at = std::max(pieces - 1, 0);
    const int wanted = side == TextSide::Before ? at - 1 : side == TextSide::At ? at : at + 1;
    if (wanted < 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    if (wanted >= pieces) {
        *startOffset = *endOffset = size;
        return {};
    }
    *startOffset = edges[static_cast<std::size_t>(wanted)];
    *endOffset = edges[static_cast<std::size_t>(wanted) + 1];
    return text.mid(*startOffset, *endOffset - *startOffset);
}

} // namespace yomisuke
