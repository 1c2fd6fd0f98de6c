// Writes the form's table as JSON on standard output, for the scripts that
// drive the real windows: they find controls and check places by this table,
// never by numbers of their own. Built with the machine's own compiler in
// every build, the cross-built ones included, as it needs only the headers.
#include "draw/bet_kind.h"
#include "form/form_design.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace yomisuke;
using namespace yomisuke::form;

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c; // UTF-8 passes as it is
        }
    }
    return out + "\"";
}

std::string nameOf(std::optional<Id> id) {
    return id ? quoted(component(*id).name) : "null";
}

std::string_view kindName(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return "label";
    case Kind::PushButton:
        return "push_button";
    case Kind::GroupBox:
        return "group_box";
    case Kind::RadioButton:
        return "radio_button";
    case Kind::SpinField:
        return "spin_field";
    case Kind::Timer:
        return "timer";
    }
    return "";
}

std::string_view betKindName(BetKind kind) {
    switch (kind) {
    case BetKind::TwoInOrder:
        return "TwoInOrder";
    case BetKind::TwoAnyOrder:
        return "TwoAnyOrder";
    case BetKind::ThreeInOrder:
        return "ThreeInOrder";
    case BetKind::ThreeAnyOrder:
        return "ThreeAnyOrder";
    }
    return "";
}

std::string font(const Font& f) {
    return "{\"family\": " + quoted(f.family) +
           ", \"pixel_height\": " + std::to_string(f.pixelHeight) +
           ", \"bold\": " + (f.bold ? "true" : "false") + "}";
}

std::string rect(const Rect& r) {
    return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.width) + ", " + std::to_string(r.height) + "]";
}

std::string boolean(bool b) {
    return b ? "true" : "false";
}

template <typename Ids> std::string names(const Ids& ids) {
    std::string out = "[";
    for (const Id id : ids)
        out += (out.size() > 1 ? ", " : "") + quoted(component(id).name);
    return out + "]";
}

std::string componentJson(const Component& c) {
    const std::string_view colours = c.colours == Colours::Window         ? "window"
                                     : c.colours == Colours::BlackOnWhite ? "black_on_white"
                                                                          : "black";
    return "    {\"name\": " + quoted(c.name) + ", \"kind\": " + quoted(kindName(c.kind)) +
           ", \"parent\": " + nameOf(c.parent) + ", \"bounds\": " + rect(c.bounds) +
           ", \"caption\": " + quoted(c.caption) + ",\n     \"font\": " + font(c.font) +
           ", \"colours\": " + quoted(colours) +
           ", \"align\": " + quoted(c.align == Align::Centre ? "centre" : "left") +
           ", \"size\": " + quoted(c.size == Size::Designed ? "designed" : "fits_text") +
           ",\n     \"visible\": " + boolean(c.visible) + ", \"checked\": " + boolean(c.checked) +
           ", \"accessible_name\": " + quoted(c.accessibleName) +
           ", \"accessible_description\": " + quoted(c.accessibleDescription) +
           ", \"caption_of\": " + nameOf(c.captionOf) + "}";
}

} // namespace

int main() {
    std::string out = "{\n";
    out += "  \"window\": {\"caption\": " + quoted(kWindow.caption) +
           ", \"application_title\": " + quoted(kWindow.applicationTitle) +
           ", \"client_width\": " + std::to_string(kWindow.clientWidth) +
           ", \"client_height\": " + std::to_string(kWindow.clientHeight) +
           ", \"font\": " + font(kWindow.font) + "},\n";
    out += "  \"components\": [\n";
    for (const Component& c : components())
        out += componentJson(c) + (c.id == components().back().id ? "\n" : ",\n");
    out += "  ],\n";
    out += "  \"tab_order\": " + names(kTabOrder) + ",\n";
    out += "  \"slots\": " + names(kSlots) + ",\n";
    out += "  \"last_draws\": " + names(kLastDraws) + ",\n";
    out += "  \"separators\": " + names(kSeparators) + ",\n";
    out += "  \"history_lines\": " + names(kHistoryLines) + ",\n";
    out += "  \"row_numbers\": " + names(kRowNumbers) + ",\n";
    out += "  \"history_heading\": " + quoted(component(kHistoryHeading).name) + ",\n";
    out += "  \"repeats_button\": " + quoted(component(kRepeatsButton).name) + ",\n";
    out += "  \"no_repeats_button\": " + quoted(component(kNoRepeatsButton).name) + ",\n";
    out += "  \"start_button\": " + quoted(component(kStartButton).name) + ",\n";
    out += "  \"stop_button\": " + quoted(component(kStopButton).name) + ",\n";
    out += "  \"reset_button\": " + quoted(component(kResetButton).name) + ",\n";
    out += "  \"maximum_field\": " + quoted(component(kMaximumField).name) + ",\n";
    out += "  \"kind_buttons\": [\n";
    for (const KindButton& b : kKindButtons) {
        const BetKindInfo info = betKindInfo(b.kind);
        out += "    {\"button\": " + quoted(component(b.button).name) +
               ", \"kind\": " + quoted(betKindName(b.kind)) +
               ", \"places\": " + std::to_string(info.places) +
               ", \"any_order\": " + boolean(info.anyOrder) + ", \"separators\": [" +
               quoted(info.separator1) + ", " + quoted(info.separator2) +
               "], \"history_prefix\": " + quoted(info.historyPrefix) +
               ", \"history_joiner\": " + quoted(info.historyJoiner) + "}" +
               (&b == &kKindButtons.back() ? "\n" : ",\n");
    }
    out += "  ],\n";
    out += "  \"maximum_range\": {\"minimum\": " + std::to_string(kMaximumRange.minimum) +
           ", \"maximum\": " + std::to_string(kMaximumRange.maximum) +
           ", \"value\": " + std::to_string(kMaximumRange.value) + "},\n";
    out += "  \"timer_interval_ms\": " + std::to_string(kTimerIntervalMs) + ",\n";
    out += "  \"line_text_indent\": " + std::to_string(kLineTextIndent) + ",\n";
    out += "  \"copy_menu_item\": " + quoted(kCopyMenuItem) + "\n";
    out += "}\n";
    std::cout << out;
    return std::cout.good() ? 0 : 1;
}
