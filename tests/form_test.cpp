#include "fake_clock.h"
#include "form/colours.h"
#include "form/form_design.h"
#include "form_printers.h"
#include "form/handlers.h"
#include "form/maximum_field.h"
#include "form/pick_copy.h"
#include "form/spoken_pick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace yomisuke::form {
namespace {

// A UTF-16 text as a failure message can show it: ASCII as it is, the rest as
// code points, and no more than 20 characters.
std::string printable(std::u16string_view text) {
    std::string shown = "\"";
    for (char16_t c : text.substr(0, 20)) {
        if (c >= 0x20 && c < 0x7F)
            shown += static_cast<char>(c);
        else
            shown += "\\u" + std::to_string(static_cast<unsigned>(c));
    }
    return shown + (text.size() > 20 ? "…\"" : "\"");
}

// The integers a text holds, at the edges of what it takes: spaces before
// only, one sign, "$" for hexadecimal, and no more than 32 bits either way.
TEST(IntegerInText, TakesSpacesASignHexadecimalAndThirtyTwoBits) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        std::u16string text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"7", 7},
        {u"0", 0},
        {u"0042", 42},
        {u" 7", 7},
        {u"   -7", -7},
        {u"\t7", std::nullopt},
        {u"7 ", std::nullopt},
        {u"+5", 5},
        {u"-5", -5},
        {u"+", std::nullopt},
        {u"-", std::nullopt},
        {u"--5", std::nullopt},
        {u"+-5", std::nullopt},
        {u"- 5", std::nullopt},
        {u"5-", std::nullopt},
        {u"$1F", 31},
        {u"$1f", 31},
        {u" -$1A", -26},
        {u"+$ff", 255},
        {u"$", std::nullopt},
        {u"-$", std::nullopt},
        {u"$$1", std::nullopt},
        {u"$-1", std::nullopt},
        {u"$G", std::nullopt},
        {u"1F", std::nullopt},
        {u"0x1F", std::nullopt},
        {u"1.5", std::nullopt},
        {u"1e3", std::nullopt},
        {u"１２", std::nullopt},
        {u"2147483647", kMax},
        {u"2147483648", std::nullopt},
        {u"+2147483648", std::nullopt},
        {u"-2147483648", kMin},
        {u"-2147483649", std::nullopt},
        {u"$7FFFFFFF", kMax},
        {u"$80000000", std::nullopt},
        {u"-$80000000", kMin},
        {u"-$80000001", std::nullopt},
        {u"4294967296", std::nullopt},
        {u"-4294967295", std::nullopt},
        {u"99999999999", std::nullopt},
        {std::u16string(10'000, u'7'), std::nullopt},
        {std::u16string(u"1\0", 2), std::nullopt},
        {u"1\u0131", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(integerInText(c.text), c.expected) << printable(c.text);
}

// What the handlers read and what a step gives, from whatever the field shows:
// the value is always within 3 … 99, and a step starts from the number as
// shown, however far out of range.
TEST(MaximumField, ReadsStepsAndCorrectsAnyText) {
    struct Case {
        std::u16string text;
        int value; // what the handlers read
        int up;    // after one step up
        int down;  // after one step down
        bool canUp;
        bool canDown;
    };
    const Case cases[] = {
        {u"18", 18, 19, 17, true, true},
        {u"3", 3, 4, 3, true, false},
        {u"99", 99, 99, 98, false, true},
        {u"100", 99, 99, 99, false, true},
        {u"0", 3, 3, 3, true, false},
        {u"-5", 3, 3, 3, true, false},
        {u"", 3, 4, 3, true, false},
        {u"abc", 3, 4, 3, true, false},
        {u" $1F", 31, 32, 30, true, true},
        {u"2147483647", 99, 99, 99, false, true},
        {u"-2147483648", 3, 3, 3, true, false},
        {u"2147483648", 3, 4, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(printable(c.text));
        EXPECT_EQ(fieldValue(c.text), c.value);
        EXPECT_EQ(steppedValue(c.text, +1), c.up);
        EXPECT_EQ(steppedValue(c.text, -1), c.down);
        EXPECT_EQ(canStepUp(c.text), c.canUp);
        EXPECT_EQ(canStepDown(c.text), c.canDown);
        // Once the focus leaves, the field shows what the handlers read.
        EXPECT_EQ(printable(correctedText(c.text)), '"' + std::to_string(c.value) + '"');
    }
}

TEST(MaximumField, FullWidthDigitsNarrowAndNothingElseChanges) {
    std::u16string text = u"０１９ ９a１\uFF21\uFF0D";
    narrowDigits(text);
    EXPECT_EQ(text, u"019 9a1\uFF21\uFF0D");
}

// What typing brings in: keys and an input method's committed text alike.
TEST(MaximumField, TypingTakesDigitsSignsAndTheDecimalPointOnly) {
    struct Case {
        const char* why;
        Keystroke key;
        std::u16string_view decimalPoint;
        bool taken;
    };
    const Case cases[] = {
        {"a digit", {u"7"}, u".", true},
        {"a full-width digit", {u"７"}, u".", true},
        {"several committed at once", {u"１２3"}, u".", true},
        {"signs", {u"+-"}, u".", true},
        {"the decimal point", {u"."}, u".", true},
        {"a comma where it is the decimal point", {u","}, u",", true},
        {"a comma where it is not", {u","}, u".", false},
        {"a letter", {u"a"}, u".", false},
        {"a full-width letter", {u"\uFF21"}, u".", false},
        {"kana", {u"じゅう"}, u".", false},
        {"a digit among letters", {u"1a"}, u".", false},
        {"the dollar sign", {u"$"}, u".", false},
        {"a space", {u" "}, u".", false},
        {"backspace", {u"\b"}, u".", true},
        {"a key that types nothing", {u""}, u".", true},
        {"Return", {u"\r", true}, u".", false},
        {"Ctrl+V", {u"\x16", false, true}, u".", true},
        {"Ctrl+A on a letter", {u"a", false, true}, u".", true},
        {"Ctrl+A", {u"\x01", false, true}, u".", true},
        {"Ctrl+C", {u"\x03", false, true}, u".", true},
        {"Ctrl+X", {u"\x18", false, true}, u".", true},
        {"Ctrl+Y", {u"\x19", false, true}, u".", true},
        {"Ctrl+Z", {u"\x1A", false, true}, u".", true},
        {"Ctrl+Backspace (DEL): deletes a word", {u"\x7F", false, true}, u".", true},
        {"Ctrl+H (Backspace)", {u"\b", false, true}, u".", true},
        {"Ctrl+B: no use here", {u"\x02", false, true}, u".", false},
        {"Ctrl+G (BEL)", {u"\a", false, true}, u".", false},
        {"Ctrl+[ (ESC)", {u"\x1B", false, true}, u".", false},
        {"Ctrl+@ (NUL)", {std::u16string_view(u"\0", 1), false, true}, u".", false},
        {"a C1 control with Ctrl", {u"\x85", false, true}, u".", false},
        {"AltGr (Ctrl+Alt) typing a letter", {u"a", false, true, true}, u".", false},
        {"Alt with a digit", {u"5", false, false, true}, u".", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(takesKeystroke(c.key, c.decimalPoint), c.taken) << c.why;
    // Committed text is judged as typed text.
    EXPECT_TRUE(takesText(u"９９", u"."));
    EXPECT_FALSE(takesText(u"九十九", u"."));
}

// Faults in the form's data that would show as a broken window: a name twice,
// a control outside the window or its group, a tab stop that cannot take the
// focus, a group of options with no checked one.
TEST(FormDesign, EveryComponentHasItsOwnNameAndFitsWhereItSits) {
    const auto all = components();
    ASSERT_EQ(all.size(), kComponentCount);
    std::set<std::string_view> names;
    for (const Component& c : all) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_TRUE(names.insert(c.name).second);
        EXPECT_EQ(&component(c.id), &c);
        if (c.kind == Kind::Timer)
            continue;
        const Rect area = !c.parent ? Rect{0, 0, kWindow.clientWidth, kWindow.clientHeight}
                                    : Rect{0, 0, component(*c.parent).bounds.width,
                                           component(*c.parent).bounds.height};
        EXPECT_GE(c.bounds.left, 0);
        EXPECT_GE(c.bounds.top, 0);
        EXPECT_LE(c.bounds.right(), area.right());
        EXPECT_LE(c.bounds.bottom(), area.bottom());
        if (c.parent) {
            EXPECT_EQ(component(*c.parent).kind, Kind::GroupBox);
        }
    }
}

// Ids of a kind take only that kind's components; the rest is a compile
// error (compile_checks), and a run-time id is checked.
TEST(FormDesign, AnIdOfAKindTakesOnlyThatKind) {
    for (const Component& c : components()) {
        EXPECT_EQ(as<Kind::Label>(c.id).has_value(), c.kind == Kind::Label) << c.name;
        EXPECT_EQ(as<Kind::RadioButton>(c.id).has_value(), c.kind == Kind::RadioButton) << c.name;
    }
    EXPECT_EQ(as<Kind::Label>(Id::Label29)->id(), Id::Label29);
}

bool takesFocus(const Component& c) {
    return c.kind == Kind::PushButton || c.kind == Kind::RadioButton || c.kind == Kind::SpinField;
}

TEST(FormDesign, TabVisitsEachControlThatTakesTheFocusOnce) {
    std::set<Id> visited;
    for (const Id id : kTabOrder) {
        EXPECT_TRUE(takesFocus(component(id))) << component(id).name;
        EXPECT_TRUE(visited.insert(id).second) << component(id).name;
    }
    for (const Component& c : components()) {
        if (takesFocus(c)) {
            EXPECT_TRUE(visited.contains(c.id)) << c.name;
        }
    }
}

TEST(FormDesign, EachGroupOfOptionsStartsWithOneChecked) {
    for (const Component& group : components()) {
        if (group.kind != Kind::GroupBox)
            continue;
        EXPECT_EQ(std::ranges::count_if(components(),
                                        [&group](const Component& c) {
                                            return c.parent == group.id && c.checked;
                                        }),
                  1)
            << group.name;
    }
    // Every kind button is one option of a single group.
    for (const KindButton& button : kKindButtons)
        EXPECT_EQ(component(button.button).parent, component(kKindButtons[0].button).parent)
            << component(button.button).name;
}

// The names the handlers read and write by are the designed controls: the
// slots, the hidden draws, the separators and the two buttons of ゾロ目.
TEST(FormDesign, TheHandlersNamesAreTheDesignedControls) {
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        const Component& slot = component(kSlots[i]);
        EXPECT_EQ(slot.font, kSlotFont) << slot.name;
        EXPECT_EQ(slot.accessibleName, std::to_string(i + 1) + "着") << slot.name;
        const Component& draw = component(kLastDraws[i]);
        EXPECT_EQ(draw.caption, "0") << draw.name;
        EXPECT_FALSE(draw.visible) << draw.name;
    }
    const std::string_view separatorCaptions[] = {"→", "\u3000"};
    for (std::size_t i = 0; i < kSeparators.size(); ++i) {
        EXPECT_EQ(component(kSeparators[i]).font, kSeparatorFont) << component(kSeparators[i]).name;
        EXPECT_EQ(component(kSeparators[i]).caption, separatorCaptions[i])
            << component(kSeparators[i]).name;
    }
    const Component& repeats = component(kRepeatsButton);
    const Component& noRepeats = component(kNoRepeatsButton);
    EXPECT_EQ(repeats.parent, Id::GroupBox1);
    EXPECT_EQ(repeats.caption, "あり");
    EXPECT_FALSE(repeats.checked);
    EXPECT_EQ(noRepeats.parent, Id::GroupBox1);
    EXPECT_EQ(noRepeats.caption, "なし");
    EXPECT_TRUE(noRepeats.checked);
}

// Each history line has its row number to its left on the same row, clear of
// the line's box.
// A screen reader hears "－" as a pause; every other sign as shown.
TEST(SpokenPick, TheAnyOrderJoinerIsAPause) {
    EXPECT_EQ(form::spokenPick("3連複 2－7－15"), "3連複 2、7、15");
    EXPECT_EQ(form::spokenPick("2連複 4－9"), "2連複 4、9");
    EXPECT_EQ(form::spokenPick("3連単 4→11→2"), "3連単 4→11→2");
    EXPECT_EQ(form::spokenPick("－"), "、");
    EXPECT_EQ(form::spokenPick(""), "");
}

// Worked by hand: half the room left over, truncated toward zero, so that a
// window larger than the screen sits as far off each edge.
TEST(FormDesign, CentringTruncatesTowardZero) {
    struct Case {
        const char* what;
        int screen, outer, offset;
    };
    for (const Case& c : {
             Case{"room on both sides", 1280, 246, 517},
             Case{"one pixel over, halved down", 1281, 246, 517},
             Case{"exactly the screen", 297, 297, 0},
             Case{"one pixel too large: 0, not -1", 296, 297, 0},
             Case{"larger than the screen: -48, not -49", 200, 297, -48},
             Case{"far larger", 100, 301, -100},
         })
        EXPECT_EQ(form::centredOffset(c.screen, c.outer), c.offset) << c.what;
}

TEST(FormDesign, RowNumbersSitLeftOfTheirLines) {
    for (std::size_t row = 0; row < kHistoryLines.size(); ++row) {
        const Rect line = component(kHistoryLines[row]).bounds;
        const Rect number = component(kRowNumbers[row]).bounds;
        EXPECT_EQ(number.top, line.top) << row;
        EXPECT_LE(number.right(), line.left) << row;
        EXPECT_EQ(component(kRowNumbers[row]).caption, std::to_string(row + 1));
    }
}

// Black as designed where it reads on the scheme's background; the scheme's
// own text colour where it would not. The edges of the rule: 4.5 to 1.
TEST(Colours, BlackReadsOnLightBackgroundsOnly) {
    EXPECT_DOUBLE_EQ(contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio({255, 255, 255}, {0, 0, 0}), 21.0) << "either way round";
    EXPECT_DOUBLE_EQ(contrastRatio({118, 118, 118}, {118, 118, 118}), 1.0);
    const struct {
        const char* name;
        Rgb background;
        bool reads;
    } cases[] = {
        {"white", {255, 255, 255}, true},
        {"a light scheme's face", {240, 240, 240}, true},
        {"just light enough", {117, 117, 117}, true},
        {"just too dark", {116, 116, 116}, false},
        {"a dark scheme's face", {53, 53, 53}, false},
        {"black", {0, 0, 0}, false},
        {"pure red", {255, 0, 0}, true},
        {"pure blue", {0, 0, 255}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blackReadsOn(c.background), c.reads)
            << c.name << ": " << contrastRatio({0, 0, 0}, c.background);
}

// The handlers over a window of plain values: labels, options and the
// maximum as designed, what the handlers asked of the view counted.
class FakeView : public View {
  public:
    FakeView() {
        for (const Component& c : components()) {
            if (c.kind == Kind::Label)
                texts[c.id] = std::string(c.caption);
            if (c.kind == Kind::RadioButton && c.checked)
                checkedOptions.insert(c.id);
        }
    }

    std::string text(LabelId label) const override { return texts.at(label); }
    void setText(LabelId label, const std::string& text) override {
        if (label == failingLabel)
            throw std::runtime_error("the label failed");
        EXPECT_NE(texts.at(label), text) << component(label).name << ": written unchanged";
        texts[label] = text;
        ++writes;
    }
    bool checked(RadioId option) const override { return checkedOptions.contains(option); }
    void check(RadioId option) override {
        for (const Component& c : components())
            if (c.kind == Kind::RadioButton && c.parent == component(option).parent)
                checkedOptions.erase(c.id);
        checkedOptions.insert(option);
    }
    std::int32_t maximum() const override { return maximumValue; }
    bool spinning() const override { return timer; }
    void setSpinning(bool on) override {
        timer = on;
        ++switches;
    }
    void pickLanded() override { announced.push_back(texts.at(kHistoryLines[0])); }
    void historyCleared() override { ++cleared; }
    void labelsChanged() override { ++shown; }

    std::string slots() const {
        return text(kSlots[0]) + "," + text(kSlots[1]) + "," + text(kSlots[2]);
    }
    std::string lastDraws() const {
        return text(kLastDraws[0]) + "," + text(kLastDraws[1]) + "," + text(kLastDraws[2]);
    }

    std::map<Id, std::string> texts;
    std::set<Id> checkedOptions;
    std::int32_t maximumValue = 18;
    bool timer = false;
    int switches = 0;
    int writes = 0;
    int cleared = 0;
    int shown = 0;
    std::vector<std::string> announced;
    std::optional<Id> failingLabel;
};

// 12:34:56.798 draws 14, 14, 8 below 18: with repeats allowed STOP keeps them;
// without, it takes the first millisecond on whose draws differ, .799: 15, 11, 14.
TEST(Handlers, EveryTicketTypeWithAndWithoutRepeats) {
    struct Case {
        RadioId kind;
        RadioId repeats;
        const char* slots;
        const char* entry;
    };
    const Case cases[] = {
        {Id::RadioButton3, Id::RadioButton1, "14,14,", "2連単 14→14"},
        {Id::RadioButton4, Id::RadioButton1, "14,14,", "2連複 14－14"},
        {Id::RadioButton5, Id::RadioButton1, "14,14,8", "3連単 14→14→8"},
        {Id::RadioButton6, Id::RadioButton1, "8,14,14", "3連複 8－14－14"},
        {Id::RadioButton3, Id::RadioButton2, "15,11,", "2連単 15→11"},
        {Id::RadioButton4, Id::RadioButton2, "11,15,", "2連複 11－15"},
        {Id::RadioButton5, Id::RadioButton2, "15,11,14", "3連単 15→11→14"},
        {Id::RadioButton6, Id::RadioButton2, "11,14,15", "3連複 11－14－15"},
    };
    for (const auto& c : cases) {
        const std::string name =
            std::string(component(c.kind).name) + " with " + std::string(component(c.repeats).name);
        testing::FakeClock clock{45'296'798};
        RandomSource random(clock.clock());
        FakeView view;
        view.check(c.kind);
        view.check(c.repeats);
        start(view);
        spinTick(view, random);
        EXPECT_EQ(view.lastDraws(), "14,14,8") << name;
        stop(view, random);
        EXPECT_FALSE(view.spinning()) << name;
        EXPECT_EQ(view.slots(), c.slots) << name;
        EXPECT_EQ(view.text(Id::Label10), c.entry) << name;
        EXPECT_EQ(view.lastDraws(), "14,14,8") << name << ": STOP leaves the last draws";
        EXPECT_EQ(view.announced, std::vector<std::string>{c.entry}) << name;
    }
}

// A second START neither restarts the timer nor shows anything; STOP before
// any tick picks the last draws of the clock, never the starting zeros.
TEST(Handlers, ASecondStartChangesNothingAndStopNeedsNoTick) {
    testing::FakeClock clock{45'296'789};
    RandomSource random(clock.clock());
    FakeView view;
    start(view);
    start(view);
    EXPECT_EQ(view.switches, 1);
    EXPECT_EQ(view.shown, 1);
    view.check(Id::RadioButton1);
    stop(view, random);
    EXPECT_EQ(view.text(Id::Label10), "2連単 9→5");
    EXPECT_EQ(view.lastDraws(), "0,0,0") << "STOP leaves the last draws alone";
    EXPECT_EQ(view.switches, 2);
}

// Ticks write only what changed (the view fails any write of an unchanged
// text) and announce nothing; each STOP announces its
// pick once, from the newest line; RESET announces nothing.
TEST(Handlers, EachPickIsAnnouncedOnceAndTicksNever) {
    testing::FakeClock clock{45'296'789};
    RandomSource random(clock.clock());
    FakeView view;
    view.check(Id::RadioButton5);
    start(view);
    spinTick(view, random);
    // The slots, the draws and the second separator; "→" was already there.
    EXPECT_EQ(view.writes, 7) << "only what changed is written";
    for (int i = 0; i < 5; ++i)
        spinTick(view, random);
    EXPECT_TRUE(view.announced.empty());
    EXPECT_EQ(view.text(Id::Label10), "") << "ticks list nothing";
    stop(view, random);
    stop(view, random);
    EXPECT_EQ(view.announced, (std::vector<std::string>{"3連単 9→5→7", "3連単 9→5→7"}));
    resetForm(view);
    EXPECT_EQ(view.announced.size(), 2u);
    EXPECT_EQ(view.cleared, 1);
}

TEST(Handlers, ResetWhileSpinningRestoresTheFormAndKeepsSpinning) {
    testing::FakeClock clock{45'296'789};
    RandomSource random(clock.clock());
    FakeView view;
    view.maximumValue = 42;
    view.check(Id::RadioButton1);
    view.check(Id::RadioButton6);
    start(view);
    spinTick(view, random);
    stop(view, random);
    ASSERT_EQ(view.text(Id::Label10), "3連複 12－15－21"); // its draws below 42: 21, 12, 15
    start(view);
    spinTick(view, random);

    resetForm(view);
    EXPECT_EQ(view.checkedOptions, (std::set<Id>{Id::RadioButton2, Id::RadioButton3}));
    EXPECT_EQ(view.slots(), ",,");
    EXPECT_EQ(view.text(Id::Label7), "→");
    EXPECT_EQ(view.text(Id::Label8), "\u3000");
    for (const auto line : kHistoryLines)
        EXPECT_EQ(view.text(line), "") << component(line).name;
    EXPECT_TRUE(view.spinning()) << "RESET leaves the spinning alone";
    EXPECT_EQ(view.text(Id::Label4), "21") << "and the last draws";
    // The next tick refills the slots, reading the blanks as 1.
    spinTick(view, random);
    EXPECT_EQ(view.slots(), "4,1,");
}

// An error inside a step: what the step had done is written back before the
// error goes on to the error box; a STOP whose history fails still shows.
TEST(Handlers, AnErrorMidStepKeepsWhatWasDone) {
    bool failing = true;
    RandomSource random([&failing]() -> std::uint32_t {
        if (failing)
            throw std::runtime_error("clock failed");
        return 45'296'789;
    });
    FakeView view;
    view.check(Id::RadioButton5);
    start(view);
    EXPECT_THROW(spinTick(view, random), std::runtime_error);
    EXPECT_EQ(view.text(Id::Label8), "→") << "the separators, written before the clock failed";
    EXPECT_EQ(view.slots(), ",,");

    failing = false;
    spinTick(view, random);
    view.failingLabel = Id::Label10;
    const int shownBefore = view.shown;
    EXPECT_THROW(stop(view, random), std::runtime_error);
    EXPECT_EQ(view.slots(), "9,5,7") << "the pick stands";
    EXPECT_FALSE(view.spinning()) << "the timer stopped";
    EXPECT_EQ(view.shown, shownBefore + 1) << "and shows now";
    EXPECT_TRUE(view.announced.empty()) << "its line could not be written";
}

// What both windows offer to copy: the slots by their 着, the lines by their
// row number, newest first; nothing empty, and no slot while they spin.
TEST(PickCopy, TargetsAndWhatEachOffers) {
    std::vector<std::string_view> places;
    for (const CopyTarget& t : kCopyTargets)
        places.push_back(t.place);
    EXPECT_EQ(places, (std::vector<std::string_view>{"1着", "2着", "3着", "1", "2", "3", "4", "5",
                                                     "6", "7", "8", "9", "10"}));
    EXPECT_EQ(kCopyTargets[0].label, kSlots[0]);
    EXPECT_EQ(kCopyTargets[3].label, kHistoryLines[0]);
    EXPECT_EQ(kCopyTargets.back().label, kHistoryLines.back());

    const CopyTarget& slot = kCopyTargets[1];
    const CopyTarget& line = kCopyTargets[3];
    EXPECT_TRUE(offersCopy(slot, std::u16string(u"7"), false));
    EXPECT_FALSE(offersCopy(slot, std::u16string(u"7"), true)) << "a spinning slot";
    EXPECT_TRUE(offersCopy(line, std::u16string(u"2連単 9→5"), true)) << "a line while spinning";
    EXPECT_FALSE(offersCopy(line, std::u16string(), false)) << "an empty line";

    EXPECT_EQ(copyMenuItem(std::u16string(u"2着"), std::u16string(u"7")), u"2着\u30007");
    EXPECT_EQ(copyMenuItem(std::u16string(u"10"), std::u16string()), u"10");
}

// Ctrl+C: the selection first, else the newest pick; with neither, nothing
// (and the clipboard is left alone), even when a selection is empty.
TEST(PickCopy, TheShortcutTakesTheSelectionElseTheNewestPick) {
    using Text = std::u16string;
    EXPECT_EQ(copiedByShortcut<Text>(u"9", u"2連単 9→5"), u"9");
    EXPECT_EQ(copiedByShortcut<Text>(std::nullopt, u"2連単 9→5"), u"2連単 9→5");
    EXPECT_EQ(copiedByShortcut<Text>(std::nullopt, u""), std::nullopt);
    EXPECT_EQ(copiedByShortcut<Text>(u"", u"2連単 9→5"), std::nullopt);
}

// At STOP, only the slots whose number changed since START are reported, and
// a second START or STOP changes nothing.
TEST(SlotChanges, OnlyChangedSlotsOnceTheSpinEnds) {
    using Slots = std::array<std::u16string, 3>;
    using Changed = std::array<bool, 3>;
    SlotChanges<std::u16string> changes;
    EXPECT_EQ(changes.stopped(Slots{u"1", u"2", u""}), (Changed{false, false, false}))
        << "not spinning";
    changes.started(Slots{u"4", u"9", u""});
    changes.started(Slots{u"5", u"5", u"5"}); // a second START keeps the first texts
    EXPECT_EQ(changes.stopped(Slots{u"4", u"11", u"2"}), (Changed{false, true, true}));
    EXPECT_EQ(changes.stopped(Slots{u"1", u"1", u"1"}), (Changed{false, false, false}))
        << "a second STOP";
}

} // namespace
} // namespace yomisuke::form
