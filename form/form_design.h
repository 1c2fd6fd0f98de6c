#pragma once

#include "draw/bet_kind.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// The form as designed, as data both windows build themselves from: each
// component's kind, name, place, caption, font and look, and the tab order.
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

struct Component {
    Kind kind = Kind::Label;
    std::string_view name = {};
    std::string_view parent = {}; // empty: the form itself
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
constexpr int centredOffset(int screen, int outer) { return (screen - outer) / 2; }

// The maximum field's range and first value.
struct SpinRange {
    int minimum;
    int maximum;
    int value;
};
inline constexpr SpinRange kMaximumRange{3, 99, 18};

// Timer1's interval: as short as the platform's timer allows.
inline constexpr int kTimerIntervalMs = 1;

// The 43 components, in the order the form declares them.
std::span<const Component> components();

// The component of that name; throws std::out_of_range for any other.
const Component& component(std::string_view name);

// The controls Tab visits, in order. A radio group is visited at its checked
// button, its other buttons by the arrow keys.
std::span<const std::string_view> tabOrder();

// Label1 … Label3, Label4 … Label6, the history lines Label10 … Label19 and
// their row numbers Label20 … Label29, by index.
inline constexpr std::array<std::string_view, 3> kSlots{"Label1", "Label2", "Label3"};
inline constexpr std::array<std::string_view, 3> kLastDraws{"Label4", "Label5", "Label6"};
inline constexpr std::array<std::string_view, 10> kHistoryLines{
    "Label10", "Label11", "Label12", "Label13", "Label14",
    "Label15", "Label16", "Label17", "Label18", "Label19"};
inline constexpr std::array<std::string_view, 10> kRowNumbers{
    "Label20", "Label21", "Label22", "Label23", "Label24",
    "Label25", "Label26", "Label27", "Label28", "Label29"};

// Label7 and Label8, the signs between the slots.
inline constexpr std::array<std::string_view, 2> kSeparators{"Label7", "Label8"};

// The buttons of ゾロ目: repeats allowed ("あり") and not allowed ("なし").
inline constexpr std::string_view kRepeatsButton = "RadioButton1";
inline constexpr std::string_view kNoRepeatsButton = "RadioButton2";

// Whether a name is one of a list of names, such as kSlots.
constexpr bool isOneOf(std::string_view name, std::span<const std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

// The ticket-type buttons of 式別, in the order the handlers test them.
struct KindButton {
    std::string_view name;
    BetKind kind;
};
inline constexpr std::array<KindButton, 4> kKindButtons{{{"RadioButton3", BetKind::TwoInOrder},
                                                         {"RadioButton4", BetKind::TwoAnyOrder},
                                                         {"RadioButton5", BetKind::ThreeInOrder},
                                                         {"RadioButton6", BetKind::ThreeAnyOrder}}};

// History lines leave room between their white box's edge and the text, so
// the row number beside a line never reads as part of its pick.
inline constexpr int kLineTextIndent = 2;

// The one item of the menu a right-click on a slot or a history line opens.
inline constexpr std::string_view kCopyMenuItem = "コピー(&C)";

} // namespace yomisuke::form
