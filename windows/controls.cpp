#include "controls.h"

#include "dpi.h"
#include "fonts.h"
#include "labels.h"
#include "text.h"

#include <commctrl.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

namespace yomisuke::windows {
namespace {

// The spin field's arrows, in design units: a scroll bar's width.
constexpr int kArrowsWidth = 17;

// The first radio button of its group box, in the design's order.
bool firstOfGroup(const form::Component& radio) {
    for (const form::Component& c : form::components())
        if (c.kind == form::Kind::RadioButton && c.parent == radio.parent)
            return c.id == radio.id;
    return false;
}

struct Style {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle = 0;
};

Style styleOf(const form::Component& c) {
    using form::Kind;
    const DWORD shown = c.visible ? WS_VISIBLE : 0;
    switch (c.kind) {
    case Kind::PushButton:
        // BS_NOTIFY: the window hears which control has the focus (BN_SETFOCUS).
        return {WC_BUTTONW, WS_CHILD | shown | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_NOTIFY};
    case Kind::GroupBox:
        // Transparent: the window, which clips its other controls, still
        // paints inside the frame, which the group box leaves undrawn.
        return {WC_BUTTONW, WS_CHILD | shown | WS_GROUP | BS_GROUPBOX, WS_EX_TRANSPARENT};
    case Kind::RadioButton:
        // Tab enters a group at its checked button; the arrow keys move
        // within the group, which ends at the next control with WS_GROUP.
        return {WC_BUTTONW, WS_CHILD | shown | BS_AUTORADIOBUTTON | BS_NOTIFY |
                                (firstOfGroup(c) ? WS_GROUP : 0) | (c.checked ? WS_TABSTOP : 0)};
    case Kind::SpinField:
        return {WC_EDITW, WS_CHILD | shown | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
                WS_EX_CLIENTEDGE};
    case Kind::Label: {
        // Slots and history lines take a right-click (SS_NOTIFY): コピー.
        const bool whiteBox = c.colours == form::Colours::BlackOnWhite;
        return {WC_STATICW, WS_CHILD | shown | WS_GROUP | SS_NOPREFIX |
                                (c.align == form::Align::Centre ? SS_CENTER : SS_LEFTNOWORDWRAP) |
                                (whiteBox ? SS_NOTIFY : 0)};
    }
    case Kind::Timer:
        break;
    }
    return {nullptr, 0};
}

// Where a component goes, in design units: inside its group box, if any.
form::Rect placeOf(const form::Component& c) {
    form::Rect place = c.bounds;
    if (c.parent) {
        const form::Rect& group = form::component(*c.parent).bounds;
        place.left += group.left;
        place.top += group.top;
    }
    return place;
}

SIZE textSize(HWND control, HFONT font) {
    const std::wstring text = windowText(control);
    const HDC dc = GetDC(control);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return extent;
}

} // namespace

std::vector<form::Id> readingOrder() {
    std::vector<form::Id> order;
    const auto add = [&order](form::Id id) {
        if (std::ranges::find(order, id) == order.end())
            order.push_back(id);
    };
    // The slots and the separators as they read, left to right; each hidden
    // last draw lies inside its slot's box, so it comes just behind it.
    std::vector<form::Id> topRow;
    for (const auto& labels : {std::span<const form::LabelId>(form::kSlots),
                               std::span<const form::LabelId>(form::kLastDraws),
                               std::span<const form::LabelId>(form::kSeparators)})
        for (const form::LabelId id : labels)
            topRow.push_back(id);
    std::ranges::stable_sort(topRow, {},
                             [](form::Id id) { return form::component(id).bounds.left; });
    for (const form::Id id : topRow)
        add(id);
    // The Tab order, each option behind its group box and each field behind
    // the label that names it.
    for (const form::Id id : form::kTabOrder) {
        if (const std::optional<form::Id> group = form::component(id).parent)
            add(*group);
        for (const form::Component& label : form::components())
            if (label.captionOf == id)
                add(label.id);
        add(id);
    }
    // The history under its heading, each row number before its line.
    add(form::kHistoryHeading);
    for (std::size_t row = 0; row < form::kHistoryLines.size(); ++row) {
        add(form::kRowNumbers[row]);
        add(form::kHistoryLines[row]);
    }
    return order;
}

Controls::Controls(HWND form, const Fonts& fonts) {
    for (const form::Id id : readingOrder())
        create(form, form::component(id));
    for (const form::Component& c : form::components())
        if (c.kind != form::Kind::Timer && !(*this)[c.id])
            create(form, c);
    layout(fonts);
}

void Controls::create(HWND form, const form::Component& c) {
    const Style style = styleOf(c);
    const HWND control = CreateWindowExW(
        style.exStyle, style.windowClass, widen(c.caption).c_str(), style.style, 0, 0, 0, 0, form,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(c.id))), GetModuleHandleW(nullptr),
        nullptr);
    if (!control)
        throw std::runtime_error("ウィンドウの部品（" + std::string(c.name) +
                                 "）を作れませんでした。");
    // The dialog manager visits controls in their Z order: each goes last.
    SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    windows_[form::indexOf(c.id)] = control;

    if (c.kind == form::Kind::RadioButton && c.checked)
        SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
    if (c.kind == form::Kind::SpinField) {
        SetWindowTextW(control, std::to_wstring(form::kMaximumRange.value).c_str());
        // Named as the field is, for screen readers that read a window's text.
        upDown_ = CreateWindowExW(0, UPDOWN_CLASSW, widen(c.accessibleName).c_str(),
                                  WS_CHILD | WS_VISIBLE | UDS_NOTHOUSANDS | UDS_HOTTRACK, 0, 0, 0,
                                  0, form, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!upDown_)
            throw std::runtime_error("ウィンドウの部品（" + std::string(c.name) +
                                     "の矢印）を作れませんでした。");
        // The field makes it the edit's buddy (windows::MaximumField).
        SetWindowPos(upDown_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

const form::Component* Controls::componentOf(HWND control) const {
    const auto found = std::find(windows_.begin(), windows_.end(), control);
    if (!control || found == windows_.end())
        return nullptr;
    return &form::components()[static_cast<std::size_t>(found - windows_.begin())];
}

void Controls::layout(const Fonts& fonts) const {
    const auto all = form::components();
    // Each control's box at this resolution; then boxes that overlap by a
    // pixel (some designed so, some by rounding) are trimmed apart: a control
    // painting over another's edge would leave what shows to the order of
    // painting.
    std::vector<RECT> boxes(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const form::Component& c = all[i];
        if (!windows_[i])
            continue;
        RECT& box = boxes[i];
        box = scaledRect(placeOf(c), fonts.dpi());
        if (c.kind == form::Kind::Label && c.size == form::Size::FitsText) {
            const SIZE text = textSize(windows_[i], fonts[c.font]);
            box.right = box.left + text.cx;
            box.bottom = box.top + text.cy;
        }
    }
    // "10" ends where the one-digit numbers above it end, whatever the font:
    // in some it is wider than its designed box and would reach its line.
    const std::size_t ten = form::indexOf(form::kRowNumbers.back());
    const std::size_t nine = form::indexOf(form::kRowNumbers[form::kRowNumbers.size() - 2]);
    OffsetRect(&boxes[ten], boxes[nine].right - boxes[ten].right, 0);

    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!windows_[i] || !all[i].visible || all[i].kind == form::Kind::GroupBox)
            continue;
        RECT& box = boxes[i];
        for (std::size_t j = 0; j < all.size(); ++j) {
            const RECT& next = boxes[j];
            RECT common;
            if (j == i || !windows_[j] || !all[j].visible || all[j].kind == form::Kind::GroupBox ||
                !IntersectRect(&common, &box, &next))
                continue;
            // Side by side, the left one gives way: a label sized to its
            // text moves left, so all of its text shows; any other control
            // gives up its right edge. One above the other, the upper one
            // gives up its bottom edge.
            const bool sideBySide = common.right - common.left < common.bottom - common.top;
            if (sideBySide && box.left < next.left) {
                if (all[i].kind == form::Kind::Label && all[i].size == form::Size::FitsText)
                    OffsetRect(&box, next.left - box.right, 0);
                else
                    box.right = next.left;
            } else if (!sideBySide && box.top < next.top) {
                box.bottom = next.top;
            }
        }
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const HWND control = windows_[i];
        if (!control)
            continue;
        const form::Component& c = all[i];
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[c.font]), FALSE);
        if (c.kind == form::Kind::Label)
            labelResolution(control, fonts.dpi());
        RECT box = boxes[i];
        if (c.kind == form::Kind::SpinField) {
            // The arrows take the right of the field's designed box.
            const int arrows = scaled(kArrowsWidth, fonts.dpi());
            box.right -= arrows;
            SetWindowPos(upDown_, nullptr, box.right, box.top, arrows, box.bottom - box.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        SetWindowPos(control, nullptr, box.left, box.top, box.right - box.left,
                     box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (const HWND control : windows_)
        if (control)
            InvalidateRect(control, nullptr, TRUE);
}

} // namespace yomisuke::windows
