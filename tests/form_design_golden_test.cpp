// The form as designed, and the ticket types it offers, typed here once more
// and on its own: every other test and both windows read the form's table,
// so this is where a slip in the table shows. A change of the form edits the
// table and this file.
#include "form/form_design.h"
#include "form_printers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace yomisuke::form {
namespace {

// Compares the form's data with literal values typed in here, so the expected side takes nothing
// from the table it checks. One test walks the components and the golden rows side by side by
// index, which fixes the order of declaration as well as each value. The others turn id arrays
// into component names, check the window's own settings and each ticket type's signs, and then the
// accessible texts. Where a loop indexes two sequences, a fatal size check comes first, since a
// shorter one would be read past its end.
struct Golden {
    std::string_view name;
    Kind kind;
    // The name of the group box that holds the component, or empty when it sits directly on the
    // window.
    std::string_view parent;
    // Left, top, width and height, counted from the parent's corner for a control in a group.
    // RadioButton1 at {8, 16} inside GroupBox1 at {8, 96} thus sits at 16, 112 in the window.
    Rect bounds;
    std::string_view caption;
    Font font;
    Colours colours;
    Align align;
    Size size;
    // False only for Label4, Label5 and Label6, which hold the last draws.
    bool visible;
    // True for one option in each group: RadioButton2 in GroupBox1 and RadioButton3 in GroupBox2.
    bool checked;
};

// Family, pixel height and bold. This one is also the window's own font, and the rows of controls
// without text carry it too.
constexpr Font kP12{"ＭＳ Ｐゴシック", 12, false};
constexpr Font kG48{"ＭＳ ゴシック", 48, true};
constexpr Font kG32{"ＭＳ ゴシック", 32, true};

using enum Kind;
using enum Colours;
using enum Align;
using enum Size;

// In the order the form declares them.
// clang-format off
const Golden kGolden[] = {
    {"Label1", Label, "", {8, 8, 51, 48}, "", kG48, BlackOnWhite, Centre, Designed, true, false},
    {"Label2", Label, "", {96, 8, 51, 48}, "", kG48, BlackOnWhite, Centre, Designed, true, false},
    {"Button1", PushButton, "", {8, 64, 65, 25}, "START", kP12, Window, Left, FitsText, true, false},
    {"Button2", PushButton, "", {88, 64, 65, 25}, "STOP", kP12, Window, Left, FitsText, true, false},
    {"Label3", Label, "", {184, 8, 49, 48}, "", kG48, BlackOnWhite, Centre, Designed, true, false},
    {"Timer1", Timer, "", {0, 0, 0, 0}, "", kP12, Window, Left, FitsText, true, false},
    {"Label4", Label, "", {32, 24, 6, 12}, "0", kP12, Window, Centre, FitsText, false, false},
    {"GroupBox1", GroupBox, "", {8, 96, 65, 57}, "ゾロ目", kP12, Window, Left, FitsText, true, false},
    {"RadioButton1", RadioButton, "GroupBox1", {8, 16, 49, 17}, "あり", kP12, Window, Left, FitsText,
     true, false},
    {"RadioButton2", RadioButton, "GroupBox1", {8, 32, 41, 17}, "なし", kP12, Window, Left, FitsText,
     true, true},
    {"GroupBox2", GroupBox, "", {80, 96, 153, 57}, "式別", kP12, Window, Left, FitsText, true, false},
    {"RadioButton3", RadioButton, "GroupBox2", {8, 16, 73, 17}, "２連単式", kP12, Window, Left,
     FitsText, true, true},
    {"RadioButton4", RadioButton, "GroupBox2", {8, 32, 73, 17}, "２連複式", kP12, Window, Left,
     FitsText, true, false},
    {"SpinEdit1", SpinField, "", {128, 160, 65, 21}, "", kP12, Window, Left, Designed, true, false},
    {"Label5", Label, "", {118, 24, 6, 12}, "0", kP12, Window, Left, FitsText, false, false},
    {"Label6", Label, "", {208, 24, 6, 12}, "0", kP12, Window, Left, FitsText, false, false},
    {"Label7", Label, "", {64, 16, 33, 33}, "→", kG32, Black, Left, FitsText, true, false},
    {"Label8", Label, "", {152, 16, 33, 33}, "\u3000", kG32, Black, Left, FitsText, true, false},
    {"Label9", Label, "", {48, 164, 68, 12}, "最大値(3-99)", kP12, Window, Centre, FitsText, true,
     false},
    {"RadioButton5", RadioButton, "GroupBox2", {80, 16, 65, 17}, "３連単式", kP12, Window, Left,
     FitsText, true, false},
    {"RadioButton6", RadioButton, "GroupBox2", {80, 32, 65, 17}, "３連複式", kP12, Window, Left,
     FitsText, true, false},
    {"Label10", Label, "", {16, 208, 97, 12}, "", kP12, BlackOnWhite, Left, Designed, true, false},
    {"Label11", Label, "", {16, 224, 97, 12}, "", kP12, BlackOnWhite, Left, Designed, true, false},
    {"Label12", Label, "", {16, 240, 97, 12}, "", kP12, BlackOnWhite, Left, Designed, true, false},
    {"Label13", Label, "", {16, 256, 97, 12}, "", kP12, BlackOnWhite, Left, Designed, true, false},
    {"Label14", Label, "", {16, 272, 97, 12}, "", kP12, BlackOnWhite, Left, Designed, true, false},
    {"Label15", Label, "", {136, 208, 97, 12}, "", kP12, BlackOnWhite, Left, Designed, true, false},
    {"Label16", Label, "", {136, 224, 97, 12}, "", kP12, BlackOnWhite, Left, Designed, true, false},
    {"Label17", Label, "", {136, 240, 97, 12}, "", kP12, BlackOnWhite, Left, Designed, true, false},
    {"Label18", Label, "", {136, 256, 97, 12}, "", kP12, BlackOnWhite, Left, Designed, true, false},
    {"Label19", Label, "", {136, 272, 97, 12}, "", kP12, BlackOnWhite, Left, Designed, true, false},
    {"Label20", Label, "", {6, 208, 6, 12}, "1", kP12, Window, Left, FitsText, true, false},
    {"Label21", Label, "", {6, 224, 6, 12}, "2", kP12, Window, Left, FitsText, true, false},
    {"Label22", Label, "", {6, 240, 6, 12}, "3", kP12, Window, Left, FitsText, true, false},
    {"Label23", Label, "", {6, 256, 6, 12}, "4", kP12, Window, Left, FitsText, true, false},
    {"Label24", Label, "", {6, 272, 6, 12}, "5", kP12, Window, Left, FitsText, true, false},
    {"Label25", Label, "", {126, 208, 6, 12}, "6", kP12, Window, Left, FitsText, true, false},
    {"Label26", Label, "", {126, 224, 6, 12}, "7", kP12, Window, Left, FitsText, true, false},
    {"Label27", Label, "", {126, 240, 6, 12}, "8", kP12, Window, Left, FitsText, true, false},
    {"Label28", Label, "", {126, 256, 6, 12}, "9", kP12, Window, Left, FitsText, true, false},
    {"Label29", Label, "", {122, 272, 12, 12}, "10", kP12, Window, Left, FitsText, true, false},
    {"Button3", PushButton, "", {168, 64, 65, 25}, "RESET", kP12, Window, Left, FitsText, true,
     false},
    {"Label30", Label, "", {8, 188, 84, 12}, "過去10回の出目", kP12, Window, Left, FitsText, true,
     false},
};
// clang-format on

template <typename Typed, std::size_t N>
std::vector<std::string_view> namesOf(const std::array<Typed, N>& ids) {
    std::vector<std::string_view> names;
    // Taking each element as a plain Id lets one template serve arrays of Id and arrays of ids
    // tied to a kind.
    for (const Id id : ids)
        names.push_back(component(id).name);
    return names;
}

TEST(FormDesignGolden, EveryComponentAsDesigned) {
    // Fatal, because the loop runs to the golden count and would index past a shorter table; a
    // longer one would leave its extra components unchecked.
    ASSERT_EQ(components().size(), std::size(kGolden));
    for (std::size_t i = 0; i < std::size(kGolden); ++i) {
        const Golden& g = kGolden[i];
        const Component& c = components()[i];
        // Puts the row's name into each failure below, as the comparisons themselves show only the
        // two values.
        SCOPED_TRACE(std::string(g.name));
        EXPECT_EQ(c.name, g.name);
        EXPECT_EQ(c.kind, g.kind);
        // The parent is optional: an unset one becomes the empty string the golden rows use, a set
        // one is looked up for its name.
        EXPECT_EQ(c.parent ? component(*c.parent).name : "", g.parent);
        EXPECT_EQ(c.bounds, g.bounds);
        EXPECT_EQ(c.caption, g.caption);
        EXPECT_EQ(c.font, g.font);
        EXPECT_EQ(c.colours, g.colours);
        EXPECT_EQ(c.align, g.align);
        EXPECT_EQ(c.size, g.size);
        EXPECT_EQ(c.visible, g.visible);
        EXPECT_EQ(c.checked, g.checked);
    }
}

TEST(FormDesignGolden, TheWindowTabOrderAndRoles) {
    EXPECT_EQ(kWindow.caption, "ヨミスケVer.1.04");
    EXPECT_EQ(kWindow.applicationTitle, "予想ソフト「ヨミスケ」Ver.1.04");
    // The fit test in form_test.cpp takes this size as the limit for controls outside a group. The
    // furthest edges designed are 233 to the right (Label3, 184 + 49) and 284 down (Label14, 272 +
    // 12).
    EXPECT_EQ(kWindow.clientWidth, 242);
    EXPECT_EQ(kWindow.clientHeight, 297);
    EXPECT_EQ(kWindow.font, kP12);
    // The same limits stand as text in Label9's caption and SpinEdit1's accessible name,
    // "最大値(3-99)", so a new range has to change those as well.
    EXPECT_EQ(kMaximumRange.minimum, 3);
    EXPECT_EQ(kMaximumRange.maximum, 99);
    EXPECT_EQ(kMaximumRange.value, 18);
    EXPECT_EQ(kTimerIntervalMs, 1);

    using Names = std::vector<std::string_view>;
    // Tab order is not declaration order: SpinEdit1 is declared before RadioButton5 but visited
    // after RadioButton6. The extra parentheses keep the macro from splitting the braced list at
    // its commas.
    EXPECT_EQ(namesOf(kTabOrder),
              (Names{"Button1", "Button2", "RadioButton1", "RadioButton2", "RadioButton3",
                     "RadioButton4", "RadioButton5", "RadioButton6", "SpinEdit1", "Button3"}));
    // Slots and last draws are paired by index, so the order matters in both: entry 0 is the first
    // place in each.
    EXPECT_EQ(namesOf(kSlots), (Names{"Label1", "Label2", "Label3"}));
    EXPECT_EQ(namesOf(kLastDraws), (Names{"Label4", "Label5", "Label6"}));
    EXPECT_EQ(namesOf(kSeparators), (Names{"Label7", "Label8"}));
    // Index 0 is the newest pick. The first five lines form the left column and the next five the
    // right one.
    EXPECT_EQ(namesOf(kHistoryLines), (Names{"Label10", "Label11", "Label12", "Label13", "Label14",
                                             "Label15", "Label16", "Label17", "Label18", "Label19"}));
    // Entry i numbers history line i. "10" is 12 wide instead of 6, so Label29 starts at 122 and
    // ends at 134, still left of its line at 136.
    EXPECT_EQ(namesOf(kRowNumbers), (Names{"Label20", "Label21", "Label22", "Label23", "Label24",
                                           "Label25", "Label26", "Label27", "Label28", "Label29"}));
    EXPECT_EQ(component(kHistoryHeading).name, "Label30");
    EXPECT_EQ(component(kRepeatsButton).name, "RadioButton1");
    EXPECT_EQ(component(kNoRepeatsButton).name, "RadioButton2");
    EXPECT_EQ(component(kStartButton).name, "Button1");
    EXPECT_EQ(component(kStopButton).name, "Button2");
    EXPECT_EQ(component(kResetButton).name, "Button3");
    EXPECT_EQ(component(kMaximumField).name, "SpinEdit1");
    EXPECT_EQ(component(kTimer).name, "Timer1");

}

// The ticket types' buttons, tested in this order, and what each kind shows:
// its places, whether sorted, the signs between the slots and its history
// line's prefix and joiner.
TEST(FormDesignGolden, TheTicketTypes) {
    // Hides the form's enum Kind within this test; the ticket type is the separate BetKind.
    struct Kind {
        std::string_view button;
        BetKind kind;
        // With two places the third slot stays empty: draws 15, 11, 14 show as 15 and 11.
        int places;
        // True sorts the numbers, so draws 15, 11, 14 become 11, 14, 15.
        bool anyOrder;
        std::string_view separator1, separator2, prefix, joiner;
    };
    // For two places the second separator is a full-width space, not an empty text, as in Label8's
    // designed caption. Prefixes end in a space and use an ASCII digit, unlike the buttons'
    // full-width captions: "2連単 " with 15, "→" and 11 gives "2連単 15→11".
    const Kind kinds[] = {
        {"RadioButton3", BetKind::TwoInOrder, 2, false, "→", "\u3000", "2連単 ", "→"},
        {"RadioButton4", BetKind::TwoAnyOrder, 2, true, "－", "\u3000", "2連複 ", "－"},
        {"RadioButton5", BetKind::ThreeInOrder, 3, false, "→", "→", "3連単 ", "→"},
        {"RadioButton6", BetKind::ThreeAnyOrder, 3, true, "－", "－", "3連複 ", "－"},
    };
    ASSERT_EQ(kKindButtons.size(), std::size(kinds));
    // The loop indexes kBetKinds by the buttons' count, so both lengths have to match first.
    ASSERT_EQ(std::size(kBetKinds), std::size(kinds));
    for (std::size_t i = 0; i < kKindButtons.size(); ++i) {
        const Kind& k = kinds[i];
        SCOPED_TRACE(std::string(k.button));
        EXPECT_EQ(component(kKindButtons[i].button).name, k.button);
        EXPECT_EQ(kKindButtons[i].kind, k.kind);
        EXPECT_EQ(kBetKinds[i], k.kind);
        // Looked up by the expected kind, not the button's, so a wrong button does not also upset
        // the checks of the signs.
        const BetKindInfo info = betKindInfo(k.kind);
        EXPECT_EQ(info.places, k.places);
        EXPECT_EQ(info.anyOrder, k.anyOrder);
        EXPECT_EQ(info.separator1, k.separator1);
        EXPECT_EQ(info.separator2, k.separator2);
        EXPECT_EQ(info.historyPrefix, k.prefix);
        EXPECT_EQ(info.historyJoiner, k.joiner);
    }
}

// What the windows say beyond the captions: each control named otherwise
// (the slots by their place, the hidden draws, the field by its caption's
// text), each history line's row, the caption's control, the copy menu's
// item and the lines' indent.
TEST(FormDesignGolden, NamesDescriptionsAndTheCopyMenu) {
    // In the order the form declares them.
    const std::pair<std::string_view, std::string_view> names[] = {
        {"Label1", "1着"},
        {"Label2", "2着"},
        {"Label3", "3着"},
        {"Label4", "前回の1着"},
        {"SpinEdit1", "最大値(3-99)"},
        {"Label5", "前回の2着"},
        {"Label6", "前回の3着"},
    };
    // Gathering every component that has an accessible name also catches one that should have
    // none, which a lookup of the expected names alone would miss.
    std::vector<std::string_view> named;
    for (const Component& c : components())
        if (!c.accessibleName.empty())
            named.push_back(c.name);
    ASSERT_EQ(named.size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(named[i], names[i].first);
    // A name matching no component would pass silently here; the comparison of names above is what
    // reports it.
    for (const auto& [name, accessible] : names)
        for (const Component& c : components())
            if (c.name == name) {
                EXPECT_EQ(c.accessibleName, accessible) << name;
            }
    for (const Component& c : components()) {
        // Seven characters starting with "Label1" means Label10 to Label19; Label1 itself has only
        // six.
        const bool line = c.name.size() == 7 && c.name.starts_with("Label1");
        // The last digit plus one gives the row: Label10 is 1, Label19 is 10. Index 6 is read only
        // for these lines, as a shorter name such as "Timer1" has no character there.
        EXPECT_EQ(c.accessibleDescription,
                  line ? "過去10回の出目 " + std::to_string(c.name[6] - '0' + 1) : "")
            << c.name;
        // Label9 alone is the caption of another control; every other component must have this
        // unset.
        EXPECT_EQ(c.captionOf ? component(*c.captionOf).name : "",
                  c.name == "Label9" ? "SpinEdit1" : "")
            << c.name;
    }
    // The ampersand marks C as the item's access key and is part of the text compared.
    EXPECT_EQ(kCopyMenuItem, "コピー(&C)");
    EXPECT_EQ(kLineTextIndent, 2);
}

} // namespace
} // namespace yomisuke::form
