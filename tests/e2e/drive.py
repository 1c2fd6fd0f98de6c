#!/usr/bin/python3
"""Drives the real program in a real X server, as a user and a screen reader would.

Run it under `xvfb-run -s "-screen 0 1024x768x24" dbus-run-session --`:
    drive.py check BINARY             the end-to-end test
    drive.py check BINARY openbox     the same under a window manager
    drive.py wayland BINARY           a pick and a maximize under weston
    drive.py icon BINARY              the window's icon at a scale factor of 2
    drive.py screenshot BINARY FILE   a few picks, then the window as a PNG
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the module below

import pyatspi
from Xlib import X, Xatom, Xutil, display, protocol

import form_design as design
from yomisuke_e2e import (APP_ID, APP_TITLE, FIELD, FIELD_AT, ICONIC, NORMAL, PATTERNS, RESET, SIZE, SLOT_NAMES, START,
                          WIDGETS, Checker, FullWidthKeys, Program, kind_named, settle, start_window_manager,
                          wait_for, xdotool)


def frame_extents(program):
    """Left, right, top, bottom of the frame the window manager drew, or None."""
    extents = program.window.get_full_property(program.x.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
    return tuple(extents.value) if extents else None


# The icon's sizes as shipped: data/icons/yomisuke-SIZE.png.
ICON_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "icons")
SHIPPED_ICON_SIZES = sorted((int(size), int(size)) for size in (
    re.fullmatch(r"yomisuke-(\d+)\.png", os.path.basename(path)).group(1)
    for path in glob.glob(os.path.join(ICON_FOLDER, "yomisuke-*.png"))))


def icon_sizes(program):
    """The width and height of each picture in the window's _NET_WM_ICON, in order."""
    icon = program.window.get_full_property(program.x.intern_atom("_NET_WM_ICON"), Xatom.CARDINAL)
    values, sizes, at = (list(icon.value) if icon else []), [], 0
    while at + 1 < len(values):
        sizes.append((values[at], values[at + 1]))
        at += 2 + values[at] * values[at + 1]
    return sizes


def check_icon(program):
    """Every shipped size once, at its own size in pixels, whatever the scale:
    the window takes its larger sizes once it is painted, so they are waited for."""
    assert len(SHIPPED_ICON_SIZES) > 1, f"no icons in {ICON_FOLDER}"
    sizes = program.settle(lambda: icon_sizes(program), SHIPPED_ICON_SIZES, timeout=10)
    program.check(sizes == SHIPPED_ICON_SIZES, f"window icon sizes {sizes}, shipped {SHIPPED_ICON_SIZES}")
    print(f"window icon: {' '.join(f'{w}×{h}' for w, h in sizes)}", flush=True)


def check_window(program, window_manager=False):
    x, window = program.x, program.window
    geometry = window.get_geometry()
    origin = window.translate_coords(x.screen().root, 0, 0)
    screen = x.screen()
    program.check((geometry.width, geometry.height) == SIZE, f"client area {geometry.width}×{geometry.height}")

    # The outer size, frame included, is centred; without a window manager it is the client area.
    extents = frame_extents(program)
    program.check((extents is not None) == window_manager, f"frame extents {extents}")
    left, right, top, bottom = extents or (0, 0, 0, 0)
    outer = (SIZE[0] + left + right, SIZE[1] + top + bottom)
    expected = ((screen.width_in_pixels - outer[0]) // 2, (screen.height_in_pixels - outer[1]) // 2)
    frame = (-origin.x - left, -origin.y - top)
    print(f"frame {outer[0]}×{outer[1]} at {frame}, expected at {expected}", flush=True)
    program.check(abs(frame[0] - expected[0]) <= 1 and abs(frame[1] - expected[1]) <= 1,
                  f"frame at {frame}, expected {expected}")

    hints = window.get_wm_normal_hints()
    program.check((hints.min_width, hints.min_height, hints.max_width, hints.max_height) == SIZE * 2,
                  f"size hints min {hints.min_width}×{hints.min_height} max {hints.max_width}×{hints.max_height}")
    program.check(window.get_wm_class() == ("yomisuke", APP_ID), f"WM_CLASS {window.get_wm_class()}")
    icon_name = window.get_full_property(x.intern_atom("_NET_WM_ICON_NAME"), x.intern_atom("UTF8_STRING"))
    program.check(icon_name and icon_name.value.decode() == APP_TITLE, "icon name is the application title")
    check_icon(program)
    # The window says it cannot be maximized in every way X11 has: its size
    # hints (above), and Motif's hints, which name no maximize function or
    # button (flags, functions, decorations; bit 0 of either is "all").
    motif = window.get_full_property(x.intern_atom("_MOTIF_WM_HINTS"), x.intern_atom("_MOTIF_WM_HINTS"))
    program.check(motif is not None, "no _MOTIF_WM_HINTS")
    if motif:
        flags, functions, decorations = motif.value[:3]
        program.check(flags & 1 and not functions & 0x11 and flags & 2 and not decorations & 0x41,
                      f"maximize allowed by _MOTIF_WM_HINTS {list(motif.value)}")
    if window_manager:  # what the window manager made of it, for taskbars and its own frame
        allowed = window.get_full_property(x.intern_atom("_NET_WM_ALLOWED_ACTIONS"), Xatom.ATOM)
        actions = {x.get_atom_name(atom) for atom in allowed.value} if allowed else set()
        program.check({"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE"} <= actions
                      and not actions & {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                         "_NET_WM_ACTION_RESIZE"},
                      f"window manager's allowed actions {sorted(actions)}")


# The role a screen reader is told for each kind of control: a group box is
# found by its name alone, as a container of any role.
ROLES = {"label": pyatspi.ROLE_LABEL, "push_button": pyatspi.ROLE_PUSH_BUTTON,
         "radio_button": pyatspi.ROLE_RADIO_BUTTON, "spin_field": pyatspi.ROLE_SPIN_BUTTON, "group_box": None}


def finds(name):
    """Whether an accessible is the control of that name in the form: by the
    name a screen reader says and its kind's role, or, for a history line,
    whose name reads what it shows, by its description."""
    component = design.COMPONENTS[name]
    role = ROLES[component.kind]
    if component.accessible_description:
        return lambda a: a.description == component.accessible_description and a.getRole() == role
    return lambda a: a.name == design.spoken(name) and (role is None or a.getRole() == role)


def check_widget_boxes(program):
    """Every control the form shows is there, by its name and role, where the
    form puts it and as big as it says: the designed controls to the pixel,
    the labels sized to their text at their place and within a few pixels of
    the designed size (IPA Gothic is not the design's font, and another
    release may round otherwise). The row numbers take their text's width and
    "10" ends where the others end: they are not checked here."""
    frame = program.app[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for name in WIDGETS:
        component = design.COMPONENTS.get(name)
        if component is None or name in design.ROW_NUMBERS:
            continue
        accessible = program.accessible(finds(name), f"{component.kind} {name} {design.spoken(name)!r}")
        if accessible is None:
            continue
        extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        shown = (extents.x - frame.x, extents.y - frame.y, extents.width, extents.height)
        listed = WIDGETS[name]
        if component.kind == "label" and component.size == "fits_text":
            fits = shown[:2] == listed[:2] and all(abs(a - b) <= 4 for a, b in zip(shown[2:], listed[2:]))
        else:
            fits = shown == listed
        program.check(fits, f"{name} {design.spoken(name)!r}: at {shown}, designed at {listed}")


def check_pick(program, kind, maximum=design.MAXIMUM_RANGE.value):
    """The pick of the last STOP, as the history's first line and the slots show it."""
    pattern, ascending = PATTERNS[kind]
    line = program.history(1)
    match = re.match(pattern, line)
    program.check(match is not None, f"{kind}: history line {line!r}")
    if not match:
        return
    numbers = [int(n) for n in match.groups()]
    program.check(all(1 <= n <= maximum for n in numbers), f"{kind}: {numbers} outside 1 … {maximum}")
    program.check(len(set(numbers)) == len(numbers),
                  f"{kind}: {numbers} repeat with {design.spoken(design.NO_REPEATS)}")
    if ascending:
        program.check(numbers == sorted(numbers), f"{kind}: {numbers} not ascending")
    slots = [program.slot(p) for p in (1, 2, 3)]
    expected = [str(n) for n in numbers] + [""] * (3 - len(numbers))
    program.check(slots == expected, f"{kind}: slots {slots} for {line!r}")


def check_picks(program):
    for kind in PATTERNS:
        program.press(kind)
        program.press(START)
        program.stop()
        check_pick(program, kind)
    rows, first = len(PATTERNS), design.KIND_BUTTONS[0]
    program.check(program.history(rows).startswith(first.history_prefix), f"the first pick moved down to row {rows}")


def check_close_while_spinning(program):
    program.start()
    program.close()
    try:
        code = program.process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        program.process.kill()
        raise SystemExit("FAIL: still running 5 s after its window was closed")
    program.check(code == 0, f"exit code {code} after closing while spinning")


def send_to_root(x, window, message, data):
    """A client message about window, for the window manager."""
    event = protocol.event.ClientMessage(window=window, client_type=x.intern_atom(message),
                                         data=(32, (data + [0] * 5)[:5]))
    x.screen().root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    x.flush()


def has_focus(x, window):
    focus = x.get_input_focus().focus
    return getattr(focus, "id", focus) == window.id


def activate(x, window, window_manager):
    """Gives a top-level window the keyboard focus, as a user's click on it would:
    asks the window manager as a pager does, or without one sets the focus."""
    if window_manager:
        send_to_root(x, window, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime])
    else:
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        x.flush()
    wait_for("the keyboard focus on the window", lambda: has_focus(x, window), timeout=5)


class OtherWindow:
    """A small top-level window of another client, to take the focus away."""

    def __init__(self):
        self.x = display.Display()
        screen = self.x.screen()
        self.window = screen.root.create_window(0, 0, 60, 40, 0, screen.root_depth,
                                                background_pixel=screen.white_pixel)
        self.window.set_wm_name("another window")
        self.window.set_wm_hints(flags=Xutil.InputHint, input=1)
        self.window.map()
        self.x.flush()
        wait_for("the other window", lambda: self.window.get_attributes().map_state == X.IsViewable)

    def close(self):
        self.window.destroy()
        self.x.close()


def wm_state(program):
    atom = program.x.intern_atom("WM_STATE")
    prop = program.window.get_full_property(atom, atom)
    return prop.value[0] if prop else None


def set_wm_state(program, state):
    atom = program.x.intern_atom("WM_STATE")
    program.window.change_property(atom, atom, 32, [state, X.NONE])


def minimize(program, window_manager):
    if window_manager:
        send_to_root(program.x, program.window, "WM_CHANGE_STATE", [ICONIC])
    else:
        set_wm_state(program, ICONIC)
        program.window.unmap()
        program.x.flush()
    wait_for("the window iconified", lambda: program.alive() and wm_state(program) == ICONIC
             and program.window.get_attributes().map_state == X.IsUnmapped, timeout=5)


def restore(program, window_manager):
    if window_manager:  # openbox brings an iconified window back when asked to activate it
        activate(program.x, program.window, window_manager)
    else:
        program.window.map()
        set_wm_state(program, NORMAL)
        program.x.flush()
    wait_for("the window restored", lambda: program.alive() and wm_state(program) == NORMAL
             and program.window.get_attributes().map_state == X.IsViewable, timeout=5)


def shown_state(program):
    """Every text the window shows but the spinning slots', and which options are checked."""
    shown = []
    for accessible in pyatspi.findAllDescendants(
            program.app[0], lambda a: a.getState().contains(pyatspi.STATE_SHOWING)):
        if accessible.name in SLOT_NAMES:
            continue
        try:
            text = program.text_of(accessible)
        except NotImplementedError:
            text = None
        shown.append((accessible.getRoleName(), accessible.name, accessible.description, text,
                      accessible.getState().contains(pyatspi.STATE_CHECKED)))
    return shown


def check_minimize_while_spinning(program, window_manager):
    """Under openbox the window is iconified as a taskbar asks, and activated
    again. Without a window manager nobody answers that request; the program
    then sees what one would do: its window marked iconic and unmapped, then
    mapped and marked normal."""
    kind = kind_named("ThreeInOrder")
    program.press(kind)
    program.start()
    before = shown_state(program)
    minimize(program, window_manager)
    restore(program, window_manager)
    after = shown_state(program)
    program.check(after == before, f"after minimize and restore {sorted(set(after) - set(before))}, "
                                   f"before {sorted(set(before) - set(after))}")
    for place in (1, 2, 3):
        first = program.slot(place)
        changed = program.settle(lambda: program.slot(place) != first, True)
        program.check(changed, f"slot {place} stopped at {first!r} after minimize and restore")
    program.stop(click=True)
    check_pick(program, kind)
    print(f"minimize and restore while spinning: {len(before)} texts and options kept, then {program.history(1)}",
          flush=True)


def type_into_field(program, text):
    """Clicks into the maximum field, selects its text and types another."""
    program.click_at(*FIELD_AT)
    # Keys go where the focus is: a window manager slow to hand it over
    # would lose the first of them.
    wait_for("the focus in the maximum field", lambda: program.alive() and program.focused(program.field()),
             timeout=10)
    xdotool("key", "ctrl+a")
    xdotool("type", text)
    shown = program.settle(lambda: program.text_of(program.field()), text)
    program.check(shown == text, f"typed {text!r} into the maximum field, which reads {shown!r}")


# A text out of range shows as the number it reads as once the focus leaves:
# typed, how the focus leaves, what the field then shows.
CORRECTIONS = [
    ("150", "Tab", "99"),
    ("1", "Tab", "3"),
    ("150", "another window", "99"),
]


def check_field_corrected(program, window_manager):
    kind = kind_named("ThreeInOrder")
    program.press(kind)
    for typed, leave, expected in CORRECTIONS:
        activate(program.x, program.window, window_manager)
        type_into_field(program, typed)
        other = None
        if leave == "Tab":
            xdotool("key", "Tab")
        else:
            other = OtherWindow()
            activate(other.x, other.window, window_manager)
        field = program.field()
        shown = program.settle(lambda: (program.text_of(field), field.queryValue().currentValue),
                               (expected, float(expected)))
        program.check(shown == (expected, float(expected)),
                      f"maximum field {shown} after {typed!r} and {leave}, expected {expected}")
        # With 3 as the maximum, the pick is 1, 2 and 3 in some order.
        program.start()
        program.stop(click=True)
        check_pick(program, kind, int(expected))
        print(f"maximum field: {typed!r}, then {leave} → {shown[0]!r}; then {program.history(1)}", flush=True)
        if other:
            other.close()


# Real keys and the wheel in the maximum field. Each case starts with the
# focus in the field and `start` typed into it; its last step shows the
# earlier ones were handled, as the program handles input in order.
FIELD_INPUT = [  # what, start, steps, what the field reads then, the control with the focus
    ("full-width digits read as their number", "5",
     [("key", "ctrl+a"), ("full-width", "１２"), ("key", "Tab")], "12", RESET),
    ("letters are refused", "4", [("type", "ab2")], "42", FIELD),
    ("Up and Down step by 1", "42", [("key", "Up", "Up", "Down")], "43", FIELD),
    ("Page Up changes nothing", "42", [("key", "Page_Up", "Up")], "43", FIELD),
    ("Page Down changes nothing", "42", [("key", "Page_Down", "Down")], "41", FIELD),
    ("the wheel over the focused field steps by 1 a notch", "42", [("wheel", 4, 3), ("wheel", 5, 1)], "44", FIELD),
    ("the wheel over the field leaves it while another control has the focus", "42",
     [("key", "Tab"), ("wheel", 4, 2), ("wheel", 5, 1), ("key", "Tab")], "42", START),
]


def check_field_input(program, window_manager, full_width_keys):
    activate(program.x, program.window, window_manager)
    field = program.field()
    for what, start, steps, reads, focus in FIELD_INPUT:
        type_into_field(program, start)
        for step, *args in steps:
            if step == "wheel":
                button, notches = args
                program.click_at(*FIELD_AT, button=button, repeat=notches)
            elif step == "full-width":
                full_width_keys.type(*args)
            else:
                xdotool(step, *args)
        holder = field if focus == FIELD else program.named(focus, pyatspi.ROLE_PUSH_BUTTON)
        shown = program.settle(lambda: (program.text_of(field), program.focused(holder)), (reads, True))
        program.check(shown == (reads, True), f"{what}: the field reads {shown[0]!r}, expected {reads!r}"
                                              + ("" if shown[1] else f", and {focus} has not the focus"))
        print(f"maximum field: {what}: {start!r} → {shown[0]!r}", flush=True)


def screenshot(program, path):
    for kind in ("TwoInOrder", "ThreeAnyOrder", "TwoAnyOrder", "ThreeInOrder"):
        program.press(kind_named(kind))
        program.press(START)
        program.stop()
    # The window at its real size: a scale factor makes it larger than designed.
    subprocess.run(["import", "-silent", "-window", str(program.window.id), "-strip", path], check=True)
    program.close()
    program.process.wait(timeout=5)


WESTON_SIZE = (640, 480)
# Qt draws the title bar and borders itself on Wayland: 3 px sides, a 30 px bar.
DECORATED = (SIZE[0] + 6, SIZE[1] + 33)


class Weston:
    """weston, as a client of the X server its screen shows in.

    Its headless backend has no input device at all, and Debian ships no test
    plugin to add one; inside Xvfb, the X pointer drives weston's. weston
    follows it only from where it entered weston's screen: a pointer that was
    already inside when weston started is not seen to move until it leaves
    and comes back."""

    SOCKET = "wayland-yomisuke"

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="yomisuke-weston-")
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as out:  # a black screen with nothing on it but the window
            out.write("[shell]\nbackground-color=0xff000000\npanel-position=none\n")
        self.process = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={WESTON_SIZE[0]}",
             f"--height={WESTON_SIZE[1]}", f"--socket={self.SOCKET}", f"--config={config}", "--idle-time=0",
             f"--log={self.runtime}/weston.log"],
            env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime))
        try:
            self.x = display.Display()
            self.output = wait_for("weston's screen", self._find_output)
            wait_for("weston's socket", lambda: os.path.exists(os.path.join(self.runtime, self.SOCKET)))
        except BaseException:
            self.stop()
            raise
        self.env = {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": self.SOCKET, "XDG_RUNTIME_DIR": self.runtime}

    def _find_output(self):
        for window in self.x.screen().root.query_tree().children:
            wm_class = window.get_wm_class()
            if wm_class and wm_class[1] == "Weston Compositor" and window.get_attributes().map_state == X.IsViewable:
                return window
        return None

    def window_box(self):
        """Left, top, width, height of what is drawn on the black screen (the pointer aside)."""
        width, height = WESTON_SIZE
        data = self.output.get_image(0, 0, width, height, X.ZPixmap, 0x00FFFFFF).data
        lit = [[data[(y * width + x) * 4:(y * width + x) * 4 + 3] != b"\0\0\0" for x in range(width)]
               for y in range(height)]
        rows = [y for y in range(height) if sum(lit[y]) > 100]
        columns = [x for x in range(width) if sum(lit[y][x] for y in rows) > 100]
        if not rows or not columns:
            return None
        return columns[0], rows[0], columns[-1] - columns[0] + 1, rows[-1] - rows[0] + 1

    def point_at(self, x, y):
        """Brings the X pointer into weston's screen from outside it, to x, y on that screen."""
        origin = self.output.translate_coords(self.x.screen().root, 0, 0)
        screen = self.x.screen()
        outside = (screen.width_in_pixels - 1, screen.height_in_pixels - 1)
        left, top = -origin.x, -origin.y
        assert not (left <= outside[0] < left + WESTON_SIZE[0] and top <= outside[1] < top + WESTON_SIZE[1])
        xdotool("mousemove", str(outside[0]), str(outside[1]))
        xdotool("mousemove", str(x + left), str(y + top))

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.runtime, ignore_errors=True)


# An object in the protocol log: libwayland 1.21 writes wl_surface@16, 1.23
# wl_surface#16 (and the queue's name in front of each message).
OBJECT = "[@#]"


class ProtocolLog:
    """What the program's Wayland connection carried (WAYLAND_DEBUG=client on its stderr)."""

    def __init__(self, file):
        self.file = file

    def text(self):
        # Read at offset 0 without moving the file's offset: the program's
        # stderr shares it, and a seek here made the program write over the
        # log's start, losing a line now and then (a configure waited for).
        fd = self.file.fileno()
        return os.pread(fd, os.fstat(fd).st_size, 0).decode("utf-8", "replace")

    def count(self, pattern):
        return len(re.findall(pattern, self.text()))

    def toplevel_surface(self):
        match = re.search(rf"get_xdg_surface\(new id xdg_surface{OBJECT}\d+, wl_surface{OBJECT}(\d+)\)", self.text())
        return match and match.group(1)

    def pointer_entries(self, surface):
        """The points at which the pointer entered the surface, in its own coordinates."""
        return [(float(x), float(y)) for x, y in re.findall(
            rf"wl_pointer{OBJECT}\d+\.enter\(\d+, wl_surface{OBJECT}{surface}, ([-\d.]+), ([-\d.]+)\)", self.text())]


def click_through_weston(program, weston, log, x, y, alive):
    """Clicks at x, y on weston's screen, inside the program's window, step by
    step: each step that does not come says whose fault it is."""
    surface = wait_for("the program's toplevel surface in its protocol log", log.toplevel_surface)
    left, top = wait_for("the window on weston's screen", weston.window_box)[:2]
    entries = len(log.pointer_entries(surface))
    weston.point_at(x, y)
    entered = wait_for(f"weston to bring the pointer into the program's window at {(x, y)}",
                       lambda: alive() and log.pointer_entries(surface)[entries:], timeout=5)[-1]
    expected = (x - left, y - top)
    program.check(abs(entered[0] - expected[0]) <= 2 and abs(entered[1] - expected[1]) <= 2,
                  f"the pointer entered the program's window at {entered}, expected {expected}")
    for action, state in (("mousedown", 1), ("mouseup", 0)):
        buttons = log.count(rf"wl_pointer{OBJECT}\d+\.button\(\d+, \d+, 272, {state}\)")
        xdotool(action, "1")
        wait_for(f"the program to receive the button's {action[5:]}",
                 lambda: alive() and log.count(rf"wl_pointer{OBJECT}\d+\.button\(\d+, \d+, 272, {state}\)") > buttons,
                 timeout=5)


def check_title_whole(program, weston, box):
    """Qt's title bar centres the title across the bar and cuts it where its
    buttons begin: a title cut short has its ink off centre, to the left.
    YOMISUKE_WAYLAND_SHOT=file.png keeps a picture of the window."""
    left, top, width, _ = box
    buttons = 77  # from the bar's right edge to the minimize button's left

    def ink():
        data = weston.output.get_image(left, top, width, 30, X.ZPixmap, 0x00FFFFFF).data

        def grey(x, y):
            b, g, r = data[(y * width + x) * 4:(y * width + x) * 4 + 3]
            return (r + g + b) // 3
        background = grey(width // 2, 1)
        columns = [x for x in range(32, width - buttons)
                   if any(abs(grey(x, y) - background) > 96 for y in range(4, 26))]
        return columns and (columns[0], columns[-1])

    def centred(extent):
        return extent is not None and abs((extent[0] + extent[1]) - (width - 1)) <= 4

    wait_for("the title in Qt's title bar", ink)
    # The bar is drawn again once the title's font is narrowed, and weston may
    # show a frame from before: the title is waited for whole, and a title
    # that never is reports where its ink ended up.
    extent = settle(lambda: program.alive() and ink() or None, None, timeout=5,
                    same=lambda value, _: centred(value))
    program.check(extent is not None, "the title's ink went from Qt's title bar")
    first, last = extent or (0, 0)
    print(f"title ink from {first} to {last} in a bar {width} wide", flush=True)
    shot = os.environ.get("YOMISUKE_WAYLAND_SHOT")
    if shot:  # ImageMagick's import: scripts/install-deps.sh screenshots
        subprocess.run(["import", "-silent", "-window", str(weston.output.id), "-crop",
                        f"{box[2]}x{box[3]}+{left}+{top}", "+repage", shot], check=True)
    program.check(centred((first, last)),
                  f"the title is cut: its ink runs from {first} to {last}, off the bar's centre {(width - 1) / 2}")


def check_maximize(program, weston, protocol_log):
    log = ProtocolLog(protocol_log)

    def alive():
        if program.process.poll() is not None:
            errors = [line for line in log.text().splitlines() if "error" in line.lower()]
            raise SystemExit(f"FAIL: the program died ({program.process.returncode}): {' '.join(errors[-3:])}")
        return True

    def box_of_fixed_size():
        box = alive() and weston.window_box()
        return box if box and box[2:] == DECORATED else None

    left, top, _, _ = wait_for("the window on weston's screen", box_of_fixed_size)
    # Wayland's only way to say a window cannot be maximized: its least and
    # greatest sizes are one. (Qt's own title bar draws its maximize button all the same.)
    for request in ("set_min_size", "set_max_size"):
        program.check(re.search(rf"xdg_toplevel{OBJECT}\d+\.{request}\({SIZE[0]}, {SIZE[1]}\)", log.text()),
                      f"no {request}({SIZE[0]}, {SIZE[1]}) before the first frame")
    check_title_whole(program, weston, (left, top, *DECORATED))
    kind = kind_named("ThreeInOrder")
    program.press(kind)
    program.press(START)
    program.stop()
    pick = program.history(1)
    program.check(re.match(PATTERNS[kind][0], pick), f"history line {pick!r}")

    # Qt's title bar: close, maximize and minimize buttons, 18 px wide and 5 px
    # apart, 8 px from the right edge, centred in the 30 px bar.
    try:
        click_through_weston(program, weston, log, left + DECORATED[0] - 8 - 18 - 5 - 9, top + 15, alive)
        wait_for("the program to ask to be maximized",
                 lambda: alive() and "set_maximized()" in log.text(), timeout=5)
        # Bounds, not waits: beside two CPU-bound processes one run in about a
        # hundred saw no answer within 5 s.
        wait_for("the compositor to configure the window maximized",
                 lambda: alive() and re.search(
                     rf"xdg_toplevel{OBJECT}\d+\.configure\({WESTON_SIZE[0]}, {WESTON_SIZE[1]}, ", log.text()),
                 timeout=15)
        box = wait_for("the window back at its size", box_of_fixed_size, timeout=15)
        print(f"after maximize: window {box[2]}×{box[3]} at {box[:2]}, before {DECORATED[0]}×{DECORATED[1]} "
              f"at {(left, top)}", flush=True)
        program.check(program.history(1) == pick, f"history after maximize: {program.history(1)!r}, was {pick!r}")
        # Drawing the next frame is what got the program disconnected.
        program.press(START)
        program.stop()
        program.check(program.history(2) == pick, f"history row 2 {program.history(2)!r}, expected {pick!r}")
    except BaseException:  # wait_for's time-out is a SystemExit
        alive()  # a failed call to a program that died says why it died
        # What the window and the compositor said to each other last.
        told = [line for line in log.text().splitlines() if "xdg_toplevel" in line or "xdg_surface" in line]
        print("the last of the window's Wayland messages:", *told[-12:], sep="\n  ", flush=True)
        raise
    alive()
    program.check(weston.window_box() == box, f"window {weston.window_box()} after a pick, was {box}")


def check_wayland(binary, check):
    weston = Weston()
    try:
        with tempfile.TemporaryFile("w+") as protocol_log:
            program = Program(binary, check, env=dict(weston.env, WAYLAND_DEBUG="client"), on_x11=False,
                              stderr=protocol_log)
            try:
                check_maximize(program, weston, protocol_log)
            finally:
                if program.process.poll() is None:
                    program.process.kill()
    finally:
        weston.stop()


def main():
    mode, binary = sys.argv[1], sys.argv[2]
    check = Checker()
    if mode == "wayland":
        check_wayland(binary, check)
        return check.verdict("wayland end-to-end")
    if mode == "icon":
        program = Program(binary, check, env={"QT_SCALE_FACTOR": "2"})
        try:
            check_icon(program)
        finally:
            program.process.kill()
            program.process.wait()
        return check.verdict("window icon at scale 2")
    full_width_keys = FullWidthKeys() if mode == "check" else None
    window_manager = start_window_manager(sys.argv[3]) if mode == "check" and len(sys.argv) > 3 else None
    program = Program(binary, check)
    if mode == "screenshot":
        screenshot(program, sys.argv[3])
        return 0
    try:
        check_window(program, window_manager is not None)
        check_widget_boxes(program)
        check_picks(program)
        check_minimize_while_spinning(program, window_manager is not None)
        check_field_corrected(program, window_manager is not None)
        check_field_input(program, window_manager is not None, full_width_keys)
        check_close_while_spinning(program)
    finally:
        if program.process.poll() is None:
            program.process.kill()
        if window_manager:
            window_manager.terminate()
    return check.verdict("end-to-end")


if __name__ == "__main__":
    sys.exit(main())
