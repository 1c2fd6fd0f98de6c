#include "form_design.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace yomisuke::form {
namespace {

using enum Kind;

constexpr Component slot(std::string_view name, Rect bounds, std::string_view place) {
    return {.kind = Label,
            .name = name,
            .bounds = bounds,
            .font = kSlotFont,
            .colours = Colours::BlackOnWhite,
            .align = Align::Centre,
            .size = Size::Designed,
            .accessibleName = place};
}

constexpr Component lastDraw(std::string_view name, Rect bounds, std::string_view place,
                             Align align = Align::Left) {
    return {.kind = Label,
            .name = name,
            .bounds = bounds,
            .caption = "0",
            .align = align,
            .visible = false,
            .accessibleName = place};
}

constexpr Component separator(std::string_view name, Rect bounds, std::string_view caption) {
    return {.kind = Label,
            .name = name,
            .bounds = bounds,
            .caption = caption,
            .font = kSeparatorFont,
            .colours = Colours::Black};
}

constexpr Component button(std::string_view name, Rect bounds, std::string_view caption) {
    return {.kind = PushButton, .name = name, .bounds = bounds, .caption = caption};
}

constexpr Component group(std::string_view name, Rect bounds, std::string_view caption) {
    return {.kind = GroupBox, .name = name, .bounds = bounds, .caption = caption};
}

constexpr Component radio(std::string_view name, std::string_view group, Rect bounds,
                          std::string_view caption, bool checked = false) {
    return {.kind = RadioButton,
            .name = name,
            .parent = group,
            .bounds = bounds,
            .caption = caption,
            .checked = checked};
}

constexpr Component label(std::string_view name, Rect bounds, std::string_view caption,
                          Align align = Align::Left) {
    return {.kind = Label, .name = name, .bounds = bounds, .caption = caption, .align = align};
}

// Rows 1 to 5 on the left, 6 to 10 on the right, 16 pixels apart.
constexpr int rowTop(int row) {
    return 208 + 16 * (row % 5);
}

constexpr Component historyLine(std::string_view name, int row, std::string_view description) {
    return {.kind = Label,
            .name = name,
            .bounds = {row < 5 ? 16 : 136, rowTop(row), 97, 12},
            .colours = Colours::BlackOnWhite,
            .size = Size::Designed,
            .accessibleDescription = description};
}

constexpr Component rowNumber(std::string_view name, int row, std::string_view caption) {
    const Rect bounds = row < 5   ? Rect{6, rowTop(row), 6, 12}
                        : row < 9 ? Rect{126, rowTop(row), 6, 12}
                                  : Rect{122, rowTop(row), 12, 12};
    return label(name, bounds, caption);
}

// The field is named by the label beside it.
constexpr std::string_view kMaximumCaption = "最大値(3-99)";

constexpr Component kComponents[] = {
    slot("Label1", {8, 8, 51, 48}, "1着"),
    slot("Label2", {96, 8, 51, 48}, "2着"),
    button("Button1", {8, 64, 65, 25}, "START"),
    button("Button2", {88, 64, 65, 25}, "STOP"),
    slot("Label3", {184, 8, 49, 48}, "3着"),
    {.kind = Timer, .name = "Timer1"},
    lastDraw("Label4", {32, 24, 6, 12}, "前回の1着", Align::Centre),
    group("GroupBox1", {8, 96, 65, 57}, "ゾロ目"),
    radio("RadioButton1", "GroupBox1", {8, 16, 49, 17}, "あり"),
    radio("RadioButton2", "GroupBox1", {8, 32, 41, 17}, "なし", true),
    group("GroupBox2", {80, 96, 153, 57}, "式別"),
    radio("RadioButton3", "GroupBox2", {8, 16, 73, 17}, "２連単式", true),
    radio("RadioButton4", "GroupBox2", {8, 32, 73, 17}, "２連複式"),
    {.kind = SpinField,
     .name = "SpinEdit1",
     .bounds = {128, 160, 65, 21},
     .size = Size::Designed,
     .accessibleName = kMaximumCaption},
    lastDraw("Label5", {118, 24, 6, 12}, "前回の2着"),
    lastDraw("Label6", {208, 24, 6, 12}, "前回の3着"),
    separator("Label7", {64, 16, 33, 33}, kArrow),
    separator("Label8", {152, 16, 33, 33}, kIdeographicSpace),
    label("Label9", {48, 164, 68, 12}, kMaximumCaption, Align::Centre),
    radio("RadioButton5", "GroupBox2", {80, 16, 65, 17}, "３連単式"),
    radio("RadioButton6", "GroupBox2", {80, 32, 65, 17}, "３連複式"),
    historyLine("Label10", 0, "過去10回の出目 1"),
    historyLine("Label11", 1, "過去10回の出目 2"),
    historyLine("Label12", 2, "過去10回の出目 3"),
    historyLine("Label13", 3, "過去10回の出目 4"),
    historyLine("Label14", 4, "過去10回の出目 5"),
    historyLine("Label15", 5, "過去10回の出目 6"),
    historyLine("Label16", 6, "過去10回の出目 7"),
    historyLine("Label17", 7, "過去10回の出目 8"),
    historyLine("Label18", 8, "過去10回の出目 9"),
    historyLine("Label19", 9, "過去10回の出目 10"),
    rowNumber("Label20", 0, "1"),
    rowNumber("Label21", 1, "2"),
    rowNumber("Label22", 2, "3"),
    rowNumber("Label23", 3, "4"),
    rowNumber("Label24", 4, "5"),
    rowNumber("Label25", 5, "6"),
    rowNumber("Label26", 6, "7"),
    rowNumber("Label27", 7, "8"),
    rowNumber("Label28", 8, "9"),
    rowNumber("Label29", 9, "10"),
    button("Button3", {168, 64, 65, 25}, "RESET"),
    label("Label30", {8, 188, 84, 12}, "過去10回の出目"),
};
static_assert(std::size(kComponents) == 43);

constexpr std::string_view kTabOrder[] = {
    "Button1",      "Button2",      "RadioButton1", "RadioButton2", "RadioButton3",
    "RadioButton4", "RadioButton5", "RadioButton6", "SpinEdit1",    "Button3"};

} // namespace

std::span<const Component> components() {
    return kComponents;
}

const Component& component(std::string_view name) {
    const auto found = std::find_if(std::begin(kComponents), std::end(kComponents),
                                    [name](const Component& c) { return c.name == name; });
    if (found == std::end(kComponents))
        throw std::out_of_range("no component named " + std::string(name));
    return *found;
}

std::span<const std::string_view> tabOrder() {
    return kTabOrder;
}

} // namespace yomisuke::form
