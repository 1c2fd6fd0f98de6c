#pragma once

#include "draw/bet_kind.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

// The form as designed, as data both windows build themselves from: each
// component's kind, name, place, caption, font and look, and the tab order.
// This is the one home of those facts: the windows and the tests read them
// here, and the scripts read the dump that form_design_dump writes of them.
// Positions and sizes are in the design's units: pixels at 96 dots per inch,
// relative to the client area or to the enclosing group box. Texts are UTF-8.
namespace yomisuke::form {

enum class Kind { Label, PushButton, GroupBox, RadioButton, SpinField, Timer };

struct Font {
    std::string_view family;
    int pixelHeight;
    bool bold;

    constexpr bool operator==(const Font&) const = default;
};

inline constexpr Font kWindowFont{"ＭＳ Ｐゴシック", 12, false};
inline constexpr Font kSlotFont{"ＭＳ ゴシック", 48, true};
inline constexpr Font kSeparatorFont{"ＭＳ ゴシック", 32, true};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    constexpr bool operator==(const Rect&) const = default;
};

enum class Align { Left, Centre };

// A label either keeps its designed box or takes the size of its text.
enum class Size { Designed, FitsText };

// White boxes force black text with them; the rest shows the window's own
// background and text colour, except the separators, black where it reads.
enum class Colours { Window, BlackOnWhite, Black };

// The 43 components, in the order the form declares them. An id is the
// component's place in that order, so a lookup is an index and a misspelt
// name does not compile; the names in the table stay what users and tools
// see (object names, control names for other processes).
// clang-format off
enum class Id : std::uint8_t {
    Label1, Label2, Button1, Button2, Label3, Timer1, Label4, GroupBox1,
    RadioButton1, RadioButton2, GroupBox2, RadioButton3, RadioButton4, SpinEdit1,
    Label5, Label6, Label7, Label8, Label9, RadioButton5, RadioButton6,
    Label10, Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label18, Label19,
    Label20, Label21, Label22, Label23, Label24, Label25, Label26, Label27, Label28, Label29,
    Button3, Label30,
};
// clang-format on
inline constexpr std::size_t kComponentCount = 43;

constexpr std::size_t indexOf(Id id) {
    return static_cast<std::size_t>(id);
}

struct Component {
    Id id = Id::Label1;
    Kind kind = Kind::Label;
    std::string_view name = {};
    std::optional<Id> parent = {}; // none: the form itself
    Rect bounds = {};
    std::string_view caption = {};
    Font font = kWindowFont;
    Colours colours = Colours::Window;
    Align align = Align::Left;
    Size size = Size::FitsText;
    bool visible = true;
    bool checked = false;
    // What a screen reader calls a control whose text is not its name: a
    // slot's number, a hidden draw, the field named by the label beside it.
    std::string_view accessibleName = {};
    // What a screen reader adds to a control's name: the row of a history line.
    std::string_view accessibleDescription = {};
    // The control this label is the caption of, which takes its name from it.
    std::optional<Id> captionOf = {};
};

struct Window {
    std::string_view caption;
    // The name the desktop shows for the program; "Ver.1.04" is part of the
    // name as designed, whatever the version number.
    std::string_view applicationTitle;
    int clientWidth;
    int clientHeight;
    Font font;
};

inline constexpr Window kWindow{"ヨミスケVer.1.04", "予想ソフト「ヨミスケ」Ver.1.04", 242, 297,
                                kWindowFont};

// FormCreate's rule for one axis: the window's offset on the screen that
// centres it, from the screen's size and the window's outer size. Integer
// division truncates toward zero, so a window larger than the screen gets a
// negative offset, rounded toward zero.
constexpr int centredOffset(int screen, int outer) {
    return (screen - outer) / 2;
}

// The maximum field's range and first value.
struct SpinRange {
    int minimum;
    int maximum;
    int value;
};
inline constexpr SpinRange kMaximumRange{3, 99, 18};

// Timer1's interval: as short as the platform's timer allows.
inline constexpr int kTimerIntervalMs = 1;

namespace detail {

using enum Kind;

constexpr Component slot(Id id, std::string_view name, Rect bounds, std::string_view place) {
    return {.id = id,
            .kind = Label,
            .name = name,
            .bounds = bounds,
            .font = kSlotFont,
            .colours = Colours::BlackOnWhite,
            .align = Align::Centre,
            .size = Size::Designed,
            .accessibleName = place};
}

constexpr Component lastDraw(Id id, std::string_view name, Rect bounds, std::string_view place,
                             Align align = Align::Left) {
    return {.id = id,
            .kind = Label,
            .name = name,
            .bounds = bounds,
            .caption = "0",
            .align = align,
            .visible = false,
            .accessibleName = place};
}

constexpr Component separator(Id id, std::string_view name, Rect bounds, std::string_view caption) {
    return {.id = id,
            .kind = Label,
            .name = name,
            .bounds = bounds,
            .caption = caption,
            .font = kSeparatorFont,
            .colours = Colours::Black};
}

constexpr Component button(Id id, std::string_view name, Rect bounds, std::string_view caption) {
    return {.id = id, .kind = PushButton, .name = name, .bounds = bounds, .caption = caption};
}

constexpr Component group(Id id, std::string_view name, Rect bounds, std::string_view caption) {
    return {.id = id, .kind = GroupBox, .name = name, .bounds = bounds, .caption = caption};
}

constexpr Component radio(Id id, std::string_view name, Id group, Rect bounds,
                          std::string_view caption, bool checked = false) {
    return {.id = id,
            .kind = RadioButton,
            .name = name,
            .parent = group,
            .bounds = bounds,
            .caption = caption,
            .checked = checked};
}

constexpr Component label(Id id, std::string_view name, Rect bounds, std::string_view caption,
                          Align align = Align::Left) {
    return {.id = id,
            .kind = Label,
            .name = name,
            .bounds = bounds,
            .caption = caption,
            .align = align};
}

// Rows 1 to 5 on the left, 6 to 10 on the right, 16 pixels apart.
constexpr int rowTop(int row) {
    return 208 + 16 * (row % 5);
}

constexpr Component historyLine(Id id, std::string_view name, int row,
                                std::string_view description) {
    return {.id = id,
            .kind = Label,
            .name = name,
            .bounds = {row < 5 ? 16 : 136, rowTop(row), 97, 12},
            .colours = Colours::BlackOnWhite,
            .size = Size::Designed,
            .accessibleDescription = description};
}

constexpr Component rowNumber(Id id, std::string_view name, int row, std::string_view caption) {
    const Rect bounds = row < 5   ? Rect{6, rowTop(row), 6, 12}
                        : row < 9 ? Rect{126, rowTop(row), 6, 12}
                                  : Rect{122, rowTop(row), 12, 12};
    return label(id, name, bounds, caption);
}

// The field is named by the label beside it.
inline constexpr std::string_view kMaximumCaption = "最大値(3-99)";

// Each component's id and name, written once.
#define YOMISUKE_COMPONENT(name) Id::name, #name
inline constexpr std::array<Component, kComponentCount> kComponents{{
    slot(YOMISUKE_COMPONENT(Label1), {8, 8, 51, 48}, "1着"),
    slot(YOMISUKE_COMPONENT(Label2), {96, 8, 51, 48}, "2着"),
    button(YOMISUKE_COMPONENT(Button1), {8, 64, 65, 25}, "START"),
    button(YOMISUKE_COMPONENT(Button2), {88, 64, 65, 25}, "STOP"),
    slot(YOMISUKE_COMPONENT(Label3), {184, 8, 49, 48}, "3着"),
    {.id = Id::Timer1, .kind = Timer, .name = "Timer1"},
    lastDraw(YOMISUKE_COMPONENT(Label4), {32, 24, 6, 12}, "前回の1着", Align::Centre),
    group(YOMISUKE_COMPONENT(GroupBox1), {8, 96, 65, 57}, "ゾロ目"),
    radio(YOMISUKE_COMPONENT(RadioButton1), Id::GroupBox1, {8, 16, 49, 17}, "あり"),
    radio(YOMISUKE_COMPONENT(RadioButton2), Id::GroupBox1, {8, 32, 41, 17}, "なし", true),
    group(YOMISUKE_COMPONENT(GroupBox2), {80, 96, 153, 57}, "式別"),
    radio(YOMISUKE_COMPONENT(RadioButton3), Id::GroupBox2, {8, 16, 73, 17}, "２連単式", true),
    radio(YOMISUKE_COMPONENT(RadioButton4), Id::GroupBox2, {8, 32, 73, 17}, "２連複式"),
    {.id = Id::SpinEdit1,
     .kind = SpinField,
     .name = "SpinEdit1",
     .bounds = {128, 160, 65, 21},
     .size = Size::Designed,
     .accessibleName = kMaximumCaption},
    lastDraw(YOMISUKE_COMPONENT(Label5), {118, 24, 6, 12}, "前回の2着"),
    lastDraw(YOMISUKE_COMPONENT(Label6), {208, 24, 6, 12}, "前回の3着"),
    separator(YOMISUKE_COMPONENT(Label7), {64, 16, 33, 33}, kArrow),
    separator(YOMISUKE_COMPONENT(Label8), {152, 16, 33, 33}, kIdeographicSpace),
    {.id = Id::Label9,
     .kind = Label,
     .name = "Label9",
     .bounds = {48, 164, 68, 12},
     .caption = kMaximumCaption,
     .align = Align::Centre,
     .captionOf = Id::SpinEdit1},
    radio(YOMISUKE_COMPONENT(RadioButton5), Id::GroupBox2, {80, 16, 65, 17}, "３連単式"),
    radio(YOMISUKE_COMPONENT(RadioButton6), Id::GroupBox2, {80, 32, 65, 17}, "３連複式"),
    historyLine(YOMISUKE_COMPONENT(Label10), 0, "過去10回の出目 1"),
    historyLine(YOMISUKE_COMPONENT(Label11), 1, "過去10回の出目 2"),
    historyLine(YOMISUKE_COMPONENT(Label12), 2, "過去10回の出目 3"),
    historyLine(YOMISUKE_COMPONENT(Label13), 3, "過去10回の出目 4"),
    historyLine(YOMISUKE_COMPONENT(Label14), 4, "過去10回の出目 5"),
    historyLine(YOMISUKE_COMPONENT(Label15), 5, "過去10回の出目 6"),
    historyLine(YOMISUKE_COMPONENT(Label16), 6, "過去10回の出目 7"),
    historyLine(YOMISUKE_COMPONENT(Label17), 7, "過去10回の出目 8"),
    historyLine(YOMISUKE_COMPONENT(Label18), 8, "過去10回の出目 9"),
    historyLine(YOMISUKE_COMPONENT(Label19), 9, "過去10回の出目 10"),
    rowNumber(YOMISUKE_COMPONENT(Label20), 0, "1"),
    rowNumber(YOMISUKE_COMPONENT(Label21), 1, "2"),
    rowNumber(YOMISUKE_COMPONENT(Label22), 2, "3"),
    rowNumber(YOMISUKE_COMPONENT(Label23), 3, "4"),
    rowNumber(YOMISUKE_COMPONENT(Label24), 4, "5"),
    rowNumber(YOMISUKE_COMPONENT(Label25), 5, "6"),
    rowNumber(YOMISUKE_COMPONENT(Label26), 6, "7"),
    rowNumber(YOMISUKE_COMPONENT(Label27), 7, "8"),
    rowNumber(YOMISUKE_COMPONENT(Label28), 8, "9"),
    rowNumber(YOMISUKE_COMPONENT(Label29), 9, "10"),
    button(YOMISUKE_COMPONENT(Button3), {168, 64, 65, 25}, "RESET"),
    label(YOMISUKE_COMPONENT(Label30), {8, 188, 84, 12}, "過去10回の出目"),
}};
#undef YOMISUKE_COMPONENT

// Each component sits at the place its id names.
constexpr bool idsArePlaces() {
    for (std::size_t i = 0; i < kComponents.size(); ++i)
        if (indexOf(kComponents[i].id) != i)
            return false;
    return true;
}
static_assert(idsArePlaces());

// A label's own looks are a label's: the windows make only labels take a
// caption's role, colours or a line's description.
constexpr bool labelLooksOnLabels() {
    for (const Component& c : kComponents)
        if ((c.captionOf || c.colours != Colours::Window || c.accessibleDescription.size() != 0) &&
            c.kind != Label)
            return false;
    return true;
}
static_assert(labelLooksOnLabels());

// Never defined: reaching it at compile time is the error that an id of a
// component of another kind gives.
void componentOfAnotherKind();

} // namespace detail

// The 43 components, in the order the form declares them.
constexpr std::span<const Component> components() {
    return detail::kComponents;
}

constexpr const Component& component(Id id) {
    return detail::kComponents[indexOf(id)];
}

// An id that only a component of kind K converts to, so that a label asked
// for as a radio button does not compile. An id known only at run time
// becomes one through as<K>(), which checks.
template <Kind K> class Of {
  public:
    consteval Of(Id id) : id_(id) {
        if (component(id).kind != K)
            detail::componentOfAnotherKind();
    }
    constexpr Id id() const { return id_; }
    constexpr operator Id() const { return id_; }

  private:
    struct Checked {};
    constexpr Of(Id id, Checked) : id_(id) {}
    template <Kind L> friend constexpr std::optional<Of<L>> as(Id id);

    Id id_;
};

using LabelId = Of<Kind::Label>;
using ButtonId = Of<Kind::PushButton>;
using GroupBoxId = Of<Kind::GroupBox>;
using RadioId = Of<Kind::RadioButton>;
using SpinFieldId = Of<Kind::SpinField>;
using TimerId = Of<Kind::Timer>;

// The id as one of kind K, if its component is one.
template <Kind K> constexpr std::optional<Of<K>> as(Id id) {
    if (component(id).kind != K)
        return std::nullopt;
    return Of<K>(id, typename Of<K>::Checked{});
}

// The controls Tab visits, in order. A radio group is visited at its checked
// button, its other buttons by the arrow keys.
inline constexpr std::array<Id, 10> kTabOrder{
    Id::Button1,      Id::Button2,      Id::RadioButton1, Id::RadioButton2, Id::RadioButton3,
    Id::RadioButton4, Id::RadioButton5, Id::RadioButton6, Id::SpinEdit1,    Id::Button3};

// Label1 … Label3, Label4 … Label6, the history lines Label10 … Label19 and
// their row numbers Label20 … Label29, by index.
inline constexpr std::array<LabelId, 3> kSlots{Id::Label1, Id::Label2, Id::Label3};
inline constexpr std::array<LabelId, 3> kLastDraws{Id::Label4, Id::Label5, Id::Label6};
inline constexpr std::array<LabelId, 10> kHistoryLines{
    Id::Label10, Id::Label11, Id::Label12, Id::Label13, Id::Label14,
    Id::Label15, Id::Label16, Id::Label17, Id::Label18, Id::Label19};
inline constexpr std::array<LabelId, 10> kRowNumbers{
    Id::Label20, Id::Label21, Id::Label22, Id::Label23, Id::Label24,
    Id::Label25, Id::Label26, Id::Label27, Id::Label28, Id::Label29};
// The heading above the history lines.
inline constexpr LabelId kHistoryHeading = Id::Label30;

// Label7 and Label8, the signs between the slots.
inline constexpr std::array<LabelId, 2> kSeparators{Id::Label7, Id::Label8};

// The buttons of ゾロ目: repeats allowed ("あり") and not allowed ("なし").
inline constexpr RadioId kRepeatsButton = Id::RadioButton1;
inline constexpr RadioId kNoRepeatsButton = Id::RadioButton2;

// The ticket-type buttons of 式別, in the order the handlers test them.
struct KindButton {
    RadioId button;
    BetKind kind;
};
inline constexpr std::array<KindButton, 4> kKindButtons{
    {{Id::RadioButton3, BetKind::TwoInOrder},
     {Id::RadioButton4, BetKind::TwoAnyOrder},
     {Id::RadioButton5, BetKind::ThreeInOrder},
     {Id::RadioButton6, BetKind::ThreeAnyOrder}}};

// The button of 式別 that picks a ticket type.
constexpr RadioId kindButton(BetKind kind) {
    const auto found = std::ranges::find(kKindButtons, kind, &KindButton::kind);
    if (found == kKindButtons.end())
        throw std::out_of_range("no button of 式別 for this ticket type");
    return found->button;
}

// START, STOP, RESET, the maximum field and the timer.
inline constexpr ButtonId kStartButton = Id::Button1;
inline constexpr ButtonId kStopButton = Id::Button2;
inline constexpr ButtonId kResetButton = Id::Button3;
inline constexpr SpinFieldId kMaximumField = Id::SpinEdit1;
inline constexpr TimerId kTimer = Id::Timer1;

// Whether an id is one of a list of ids, such as kSlots.
template <Kind K, std::size_t N> constexpr bool isOneOf(Id id, const std::array<Of<K>, N>& ids) {
    return std::ranges::find(ids, id, &Of<K>::id) != ids.end();
}

// History lines leave room between their white box's edge and the text, so
// the row number beside a line never reads as part of its pick.
inline constexpr int kLineTextIndent = 2;

// The one item of the menu a right-click on a slot or a history line opens.
inline constexpr std::string_view kCopyMenuItem = "コピー(&C)";

} // namespace yomisuke::form
