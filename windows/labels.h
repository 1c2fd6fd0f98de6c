#pragma once

#include "form/form_design.h"

#include <windows.h>

// How the labels look and keep their texts.
namespace yomisuke::windows {

// Makes a label keep its text itself. Windows raises a name-change event for
// assistive technology on every WM_SETTEXT that reaches DefWindowProc; the
// slots and the hidden last draws take a new text on every tick, so they keep
// theirs out of its reach: no event while the slots spin. WM_GETTEXT reads
// it, from this process or another.
void keepTextInLabel(HWND label);

// Paints a white box with its text in black, whatever the colour scheme: a
// slot (centred, as designed) or a history line (from the left, a little in
// from the edge, and condensed where it would not fit, so the whole pick
// shows).
void paintWhiteBox(HWND label, form::Align align);

// The colours of a label Windows paints (WM_CTLCOLORSTATIC): the brush for
// its background, or null where the window's own colours serve.
HBRUSH labelColours(form::Colours colours, HDC dc);

} // namespace yomisuke::windows
