#pragma once

#include "form/form_design.h"

#include <windows.h>

// How the labels look and keep their texts.
namespace yomisuke::windows {

// Gives a label what Windows' static control lacks for it:
// - keepsText: the label keeps its text itself. Windows raises a name-change
//   event for assistive technology on every WM_SETTEXT that reaches
//   DefWindowProc; the slots and the hidden last draws take a new text on
//   every tick, so they keep theirs out of its reach: no event while the
//   slots spin. WM_GETTEXT reads it, from this process or another.
// - a label designed black on white paints a white box with its text in black,
//   whatever the colour scheme (in high contrast, the scheme's window and text
//   colours): a slot (centred, as designed) or a history line (from the left,
//   a little in from the edge, and condensed where it would not fit, so the
//   whole pick shows). The box paints only through its own routine, for the
//   screen (WM_PAINT) and for a printed copy (WM_PRINTCLIENT); a new text is
//   painted at once by it too, never by the static control, which would
//   paint it in the window's colours.
void prepareLabel(HWND label, const form::Component& design, bool keepsText);

// The resolution a label of the above is laid out at now: its room before
// the text scales with it, as its font does.
void labelResolution(HWND label, UINT dpi);

// A label's text: for one of the above, its own copy, read without a message.
std::wstring labelText(HWND label);

// The colours of a label Windows paints (WM_CTLCOLORSTATIC): the brush for
// its background, or null where the window's own colours serve.
HBRUSH labelColours(form::Colours colours, HDC dc);

// The colour scheme changed (WM_SYSCOLORCHANGE, WM_SETTINGCHANGE): high
// contrast is read again before the next paint.
void colourSchemeChanged();

// Where high contrast is read from: Windows' setting, or a stand-in where
// that cannot be set (Wine keeps none); null for Windows' again. Read anew
// only once the scheme changed, as from Windows'.
using HighContrastSetting = bool (*)();
void readHighContrastFrom(HighContrastSetting setting);

} // namespace yomisuke::windows
