#include "access/accessible_text.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QLineEdit>
#include <QSpinBox>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace yomisuke {
namespace {

using testing::FakeClock;
using testing::k12_34_56_789;

struct Piece {
    QString text;
    int start;
    int end;
};

bool operator==(const Piece& a, const Piece& b) {
    return a.text == b.text && a.start == b.start && a.end == b.end;
}

void PrintTo(const Piece& piece, std::ostream* out) {
    *out << '"' << piece.text.toStdString() << "\" " << piece.start << ".." << piece.end;
}

Piece around(const QString& text, int offset, QAccessible::TextBoundaryType boundary, TextSide side,
             int cursor = 0) {
    Piece piece;
    piece.text = textAround(text, offset, boundary, side, cursor, &piece.start, &piece.end);
    return piece;
}

TEST(TextAround, GivesThePieceBeforeAtOrAfterAnOffset) {
    using B = QAccessible::TextBoundaryType;
    struct Case {
        const char* name;
        const char* text;
        int offset;
        B boundary;
        TextSide side;
        Piece expected;
    };
    const auto q = [](const char* s) { return QString::fromUtf8(s); };
    const Case cases[] = {
        {"a sign alone is a word", "→", 0, B::WordBoundary, TextSide::At, {q("→"), 0, 1}},
        {"the ideographic space too",
         "\u3000",
         0,
         B::WordBoundary,
         TextSide::At,
         {q("\u3000"), 0, 1}},
        {"a sign, then the number", "-5", 0, B::WordBoundary, TextSide::At, {q("-"), 0, 1}},
        {"after the sign", "-5", 0, B::WordBoundary, TextSide::After, {q("5"), 1, 2}},
        {"nothing before the first word",
         "-5",
         0,
         B::WordBoundary,
         TextSide::Before,
         {q(""), 0, 0}},
        {"a number is one word", "42", 1, B::WordBoundary, TextSide::At, {q("42"), 0, 2}},
        {"the last word at the end", "42", 2, B::WordBoundary, TextSide::At, {q("42"), 0, 2}},
        {"the space between words", " 4", 0, B::WordBoundary, TextSide::At, {q(" "), 0, 1}},
        {"a character", "$1f", 1, B::CharBoundary, TextSide::At, {q("1"), 1, 2}},
        {"no character at the end", "$1f", 3, B::CharBoundary, TextSide::At, {q(""), 3, 3}},
        {"the character before the end",
         "$1f",
         3,
         B::CharBoundary,
         TextSide::Before,
         {q("f"), 2, 3}},
        {"nothing after the last", "$1f", 2, B::CharBoundary, TextSide::After, {q(""), 3, 3}},
        {"-1 is the end", "12", -1, B::CharBoundary, TextSide::Before, {q("2"), 1, 2}},
        {"-2 is the cursor", "12", -2, B::CharBoundary, TextSide::At, {q("2"), 1, 2}},
        {"before the text", "12", -3, B::WordBoundary, TextSide::At, {q(""), -1, -1}},
        {"past the text", "12", 3, B::LineBoundary, TextSide::At, {q(""), -1, -1}},
        {"a line is the whole label",
         "3連単 4→11→2",
         5,
         B::LineBoundary,
         TextSide::At,
         {q("3連単 4→11→2"), 0, 10}},
        {"lines end after their break",
         "a\nb",
         0,
         B::LineBoundary,
         TextSide::After,
         {q("b"), 2, 3}},
        {"a paragraph", "a\nb", 1, B::ParagraphBoundary, TextSide::At, {q("a\n"), 0, 2}},
        {"the whole text", "2連複 4－9", 3, B::NoBoundary, TextSide::At, {q("2連複 4－9"), 0, 7}},
        {"an empty text", "", 0, B::WordBoundary, TextSide::At, {q(""), 0, 0}},
        {"an empty text's sentence", "", 0, B::SentenceBoundary, TextSide::After, {q(""), 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(around(QString::fromUtf8(c.text), c.offset, c.boundary, c.side, 1), c.expected)
            << c.name;
}

// Fails the run, naming the query, if the queries do not finish in time: a
// query that loops for ever would otherwise hang the suite.
class Watchdog {
  public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fprintf(stderr, "no answer within %llds to: %s\n",
                               static_cast<long long>(limit.count()), asking_.c_str());
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }
    void asking(std::string query) {
        std::lock_guard lock(mutex_);
        asking_ = std::move(query);
    }

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::string asking_;
    std::thread thread_;
};

void collectTexts(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& texts) {
    if (!node)
        return;
    if (node->textInterface())
        texts.push_back(node);
    for (int i = 0; i < node->childCount(); ++i)
        collectTexts(node->child(i), texts);
}

class TextQueries : public testing::WindowTest {
  protected:
    void SetUp() override { open(clock.clock()); }

    // Every query at every offset that matters, checked against the text:
    // each piece is the text between its ends, the pieces at successive
    // offsets tile the text, and before and after lie on either side.
    void askEverything(QAccessibleInterface* node, Watchdog& watchdog) {
        QAccessibleTextInterface* text = node->textInterface();
        const int count = text->characterCount();
        const QString whole = text->text(0, count);
        const std::string who =
            node->text(QAccessible::Name).toStdString() + " holding \"" + whole.toStdString() + '"';
        using B = QAccessible::TextBoundaryType;
        for (const B boundary : {B::CharBoundary, B::WordBoundary, B::SentenceBoundary,
                                 B::LineBoundary, B::ParagraphBoundary, B::NoBoundary}) {
            const std::string context = who + ", boundary " + std::to_string(boundary);
            int tiled = 0;
            for (const int offset :
                 {-3, -2, -1, 0, 1, count / 2, count - 1, count, count + 1, 999}) {
                watchdog.asking(context + ", offset " + std::to_string(offset));
                Piece at, before, after;
                at.text = text->textAtOffset(offset, boundary, &at.start, &at.end);
                before.text = text->textBeforeOffset(offset, boundary, &before.start, &before.end);
                after.text = text->textAfterOffset(offset, boundary, &after.start, &after.end);
                for (const Piece* piece : {&at, &before, &after}) {
                    if (piece->start < 0) {
                        EXPECT_EQ(piece->text, QString()) << context << ", offset " << offset;
                        continue;
                    }
                    EXPECT_LE(piece->start, piece->end) << context << ", offset " << offset;
                    EXPECT_LE(piece->end, count) << context << ", offset " << offset;
                    EXPECT_EQ(piece->text, whole.mid(piece->start, piece->end - piece->start))
                        << context << ", offset " << offset;
                }
                const bool inside = offset >= 0 && offset < count;
                if (inside) {
                    EXPECT_LE(at.start, offset) << context << ", offset " << offset;
                    EXPECT_GT(at.end, offset) << context << ", offset " << offset;
                    EXPECT_LE(before.end, at.start) << context << ", offset " << offset;
                    EXPECT_GE(after.start, at.end) << context << ", offset " << offset;
                }
            }
            // Walking piece by piece covers the text exactly.
            for (int steps = 0; tiled < count && steps <= count; ++steps) {
                watchdog.asking(context + ", walking at " + std::to_string(tiled));
                Piece at;
                at.text = text->textAtOffset(tiled, boundary, &at.start, &at.end);
                ASSERT_EQ(at.start, tiled) << context;
                ASSERT_GT(at.end, tiled) << context;
                tiled = at.end;
            }
            EXPECT_EQ(tiled, count) << context;
        }
    }

    FakeClock clock{k12_34_56_789, k12_34_56_789 + 1'000'000, k12_34_56_789 + 2'000'000};
};

// Every text the window shows assistive technology, the maximum field
// holding whatever a hand or a paste can put there, answers every query.
TEST_F(TextQueries, EveryTextAnswersEveryQueryAtEveryOffset) {
    click(testing::kindButton(BetKind::ThreeAnyOrder));
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton); // slots, separators "－", a history line
    click(testing::kindButton(BetKind::TwoInOrder));
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton); // "→" and the ideographic space, two lines

    auto* field = this->field();
    field->setFocus();
    Watchdog watchdog(std::chrono::seconds(60));
    const char* contents[] = {"18", "-5", "+7", "$1f", ".5", " 4", "", "100", "99999999999"};
    for (const char* content : contents) {
        field->findChild<QLineEdit*>()->setText(QString::fromUtf8(content));
        std::vector<QAccessibleInterface*> texts;
        collectTexts(QAccessible::queryAccessibleInterface(form.get()), texts);
        ASSERT_GE(texts.size(), 20u) << "slots, separators, lines, captions and the field";
        for (QAccessibleInterface* node : texts)
            askEverything(node, watchdog);
    }
}

// A magnifier follows the caret by where the field says each character is:
// inside the field, left to right, also when a long text is scrolled.
TEST_F(TextQueries, TheFieldPlacesItsCharactersWhereTheyAreDrawn) {
    auto* field = this->field();
    auto* line = field->findChild<QLineEdit*>();
    field->setFocus();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(field)->textInterface();
    for (const QString& content : {QStringLiteral("42"), QString(40, QLatin1Char('7'))}) {
        line->setText(content);
        line->end(false); // the caret at the end: a long text scrolls to show it
        line->repaint(); // a line edit scrolls its text as it paints
        const QRect shown(line->mapToGlobal(QPoint(0, 0)), line->size());
        const int last = static_cast<int>(content.size()) - 1;
        for (const int offset : {last, last - 1}) {
            const QRect box = text->characterRect(offset);
            EXPECT_TRUE(shown.contains(box.center()))
                << content.size() << " characters, " << offset;
            const int hit = text->offsetAtPoint(box.center());
            EXPECT_TRUE(hit == offset || hit == offset + 1)
                << content.size() << " characters, " << offset << ": " << hit;
        }
        EXPECT_LT(text->characterRect(last - 1).left(), text->characterRect(last).left());
    }
}

} // namespace
} // namespace yomisuke
