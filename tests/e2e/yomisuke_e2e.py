"""The real program and its window, as every script in this folder drives them.

What the window shows and where (its title, its size, the boxes of its
widgets, what a history line reads), from the form's design (form_design);
starting the program and finding it on the X server and the accessibility
bus; waiting for a condition with a timeout; and a checker that collects the
failed checks of a run. The tests here, the Python behind scripts/soak,
scripts/screen-reader-check and scripts/input-method-check, and bench/compare
import it.
"""
import operator
import os
import subprocess
import time

import pyatspi
from Xlib import X, Xatom, display, error, protocol
from Xlib.ext import xtest

import form_design as design
from waiting import wait_for  # noqa: F401 (the scripts import it from here)

TITLE = design.TITLE
APP_TITLE = design.APP_TITLE
APP_ID = "jp.yomisuke.Yomisuke"
SIZE = design.CLIENT  # the client area

# The client area's widgets by their names in the form, as (x, y, width,
# height): the form's boxes, a group box's buttons moved by its place. Labels
# sized to their text show as big as IPA Gothic makes it, which drive.py
# allows for. The hidden last draws have none.
WIDGETS = {c.name: design.box(c.name) for c in design.controls() if c.visible}
SLOTS = {name: WIDGETS[name] for name in design.SLOTS}
HISTORY = {name: WIDGETS[name] for name in design.HISTORY_LINES}


def inset(box, left, top, right, bottom):
    x, y, width, height = box
    return x + left, y + top, width - left - right, height - top - bottom


# The maximum field's parts as Qt's Fusion style draws them: its text, and the
# arrows, 14 pixels wide, one above the other at its right edge.
SPIN_FIELD = WIDGETS[design.MAXIMUM_FIELD]
SPIN_TEXT = inset(SPIN_FIELD, 2, 2, 17, 2)
WIDGETS.update({
    "spin text": SPIN_TEXT,
    "spin up": inset(SPIN_FIELD, SPIN_FIELD[2] - 15, 1, 1, SPIN_FIELD[3] // 2 + 1),
    "spin down": inset(SPIN_FIELD, SPIN_FIELD[2] - 15, SPIN_FIELD[3] // 2 + 1, 1, 1),
    "window": (0, 0, *SIZE),
})


def middle(box):
    x, y, width, height = box
    return x + width // 2, y + height // 2


# What a screen reader calls the buttons, the slots and the maximum field.
START, STOP, RESET = (design.spoken(name) for name in (design.START, design.STOP, design.RESET))
SLOT_NAMES = [design.spoken(name) for name in design.SLOTS]
FIELD = design.spoken(design.MAXIMUM_FIELD)
# Places in the window for the pointer.
START_AT, STOP_AT = middle(WIDGETS[design.START]), middle(WIDGETS[design.STOP])
FIELD_AT = (SPIN_FIELD[0] + 20, SPIN_FIELD[1] + SPIN_FIELD[3] // 2)  # in its text, left of its arrows
# Boxes to look at on the screen: the three slots, and the history's ten lines.
SLOTS_BOX = design.union(SLOTS.values())
HISTORY_BOX = design.union(HISTORY.values())

# What the first history line reads after a pick of each kind, and whether
# the kind sorts its numbers, by the kind's button as a screen reader calls it.
PATTERNS = {design.spoken(k.button): (design.pick_pattern(k), k.any_order) for k in design.KIND_BUTTONS}


def kind_named(kind):
    """The button of a kind ("ThreeInOrder"), as a screen reader calls it."""
    return design.spoken(design.kind_button(kind).button)


def history_description(row):
    """What a screen reader adds to the name of the history's line of that row, from 1."""
    return design.COMPONENTS[design.HISTORY_LINES[row - 1]].accessible_description


ICONIC, NORMAL = 3, 1  # WM_STATE


def settle(probe, expected, timeout=3.0, same=operator.eq):
    """Waits for probe() to return expected and returns what it returned last:
    a value that never comes is a failure to report, not a reason to stop."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if same(value, expected) or time.monotonic() > end:
            return value
        time.sleep(0.02)


class Checker:
    """The failed checks of a run: each is printed as it fails, and the run goes on."""

    def __init__(self):
        self.failures = []

    def __call__(self, condition, message):
        if not condition:
            self.failures.append(message)
            print("FAIL:", message, flush=True)
        return condition

    def verdict(self, what):
        """Prints whether the run passed; its exit status."""
        print(f"{what}:", "failed" if self.failures else "passed", flush=True)
        return 1 if self.failures else 0


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, stdout=subprocess.PIPE, text=True).stdout


def click_at(window_id, x, y, button=1, repeat=1):
    """Moves the pointer to x, y in the window and clicks there, through XTEST."""
    xdotool("mousemove", "--window", str(window_id), str(x), str(y),
            "click", "--repeat", str(repeat), "--delay", "10", str(button))


def find_window(x):
    """The program's window once it is shown, or None."""
    name_atom = x.intern_atom("_NET_WM_NAME")
    utf8 = x.intern_atom("UTF8_STRING")
    # A window manager puts the window inside a frame of its own.
    for top in x.screen().root.query_tree().children:
        try:
            for window in [top] + list(top.query_tree().children):
                prop = window.get_full_property(name_atom, utf8)
                if prop and prop.value.decode() == TITLE and window.get_attributes().map_state == X.IsViewable:
                    return window
        except error.BadWindow:  # gone since the list was read: the window manager's own, as it starts
            continue
    return None


def application(predicate):
    """The first application on the accessibility bus that predicate accepts, or None."""
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and predicate(app):
                return app
        except Exception:  # an application that just went away
            continue
    return None


class Program:
    """The program, started with its accessibility on, its window and its accessible tree.

    env adds to the environment; a name set to None is taken out of it. Failed
    checks go to check, a Checker."""

    def __init__(self, binary, check=None, env=None, on_x11=True, stdout=None, stderr=None, timeout=15.0):
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        environment.pop("QT_QPA_PLATFORM", None)  # ctest runs the unit tests offscreen
        environment.update(env or {})
        environment = {name: value for name, value in environment.items() if value is not None}
        self.check = check or Checker()
        self.process = subprocess.Popen([binary], env=environment, stdout=stdout, stderr=stderr)
        self.lines = {}
        self.x = display.Display()
        self.window = wait_for("the window", self._find_window, timeout) if on_x11 else None
        self.app = wait_for("the accessible application", self._find_app, timeout)

    def _find_window(self):
        self.alive()
        return find_window(self.x)

    def _find_app(self):
        self.alive()
        return application(lambda app: app.get_process_id() == self.process.pid)

    def accessible(self, predicate, what):
        found = pyatspi.findDescendant(self.app, predicate)
        self.check(found is not None, f"no accessible {what}")
        return found

    def named(self, name, role=None):
        """The accessible called name, of the given role (pyatspi.ROLE_…): by its
        number, as the names of roles differ between releases of AT-SPI."""
        return self.accessible(
            lambda a: a.name == name and (role is None or a.getRole() == role), f"{role or ''} '{name}'"
        )

    def press(self, name):
        """Presses a button as a screen reader does: Qt shows it pressed, and clicks it
        100 ms later; this returns once it has."""
        button = self.named(name)
        button.queryAction().doAction(0)
        wait_for(f"{name} to be clicked",
                 lambda: self.alive() and not button.getState().contains(pyatspi.STATE_PRESSED), timeout=5)

    def stop(self, click=False):
        """Presses STOP, or clicks it, and waits for the pick to reach the history."""
        before = [self.history(row) for row in range(1, 11)]
        if click:
            self.click_at(*STOP_AT)
        else:
            self.named(STOP).queryAction().doAction(0)
        wait_for("the pick in the history",
                 lambda: self.alive() and [self.history(row) for row in range(1, 11)] != before)

    def start(self):
        """Clicks START and waits for the slots to spin."""
        first = self.slot(1)
        self.click_at(*START_AT)
        wait_for("the slots to spin", lambda: self.alive() and self.slot(1) != first, timeout=5)

    def field(self):
        if "field" not in self.lines:
            self.lines["field"] = self.named(FIELD, pyatspi.ROLE_SPIN_BUTTON)
        return self.lines["field"]

    @staticmethod
    def text_of(accessible):
        # In one call: a label may change between a count and a read.
        return accessible.queryText().getText(0, -1)

    def slot(self, place):
        return self.text_of(self.named(SLOT_NAMES[place - 1], pyatspi.ROLE_LABEL))

    def history(self, row):
        # Searching the tree takes a tenth of a second; the lines stay the same objects.
        if row not in self.lines:
            self.lines[row] = self.accessible(
                lambda a: a.description == history_description(row), f"history line {row}")
        return self.text_of(self.lines[row])

    def click_at(self, x, y, button=1, repeat=1):
        click_at(self.window.id, x, y, button, repeat)

    def alive(self):
        if self.process.poll() is not None:
            raise SystemExit(f"FAIL: the program died (exit code {self.process.returncode})")
        return True

    def settle(self, probe, expected, timeout=3.0):
        """settle(), as long as the program lives."""
        return settle(lambda: self.alive() and probe(), expected, timeout)

    def focused(self, accessible=None):
        """Whether accessible, or else the maximum field, has the keyboard focus."""
        if accessible is None:
            accessible = self.field()
        return accessible.getState().contains(pyatspi.STATE_FOCUSED)

    def close(self):
        """Asks the window to close, as a window manager does for its close button."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(
            window=self.window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])
        )
        self.window.send_event(event, event_mask=X.NoEventMask)
        self.x.flush()


def start_window_manager(name):
    manager = subprocess.Popen([name, "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    x = display.Display()
    check_atom = x.intern_atom("_NET_SUPPORTING_WM_CHECK")
    wait_for(f"{name} to manage the screen",
             lambda: x.screen().root.get_full_property(check_atom, Xatom.WINDOW))
    return manager


class FullWidthKeys:
    """Keys of their own for the full-width digits, as a keyboard map for
    Japanese without an input method has them, set before anyone reads the map.

    xdotool types a character missing from the map by changing a key for it
    and changing it back at once; a client reads the changed map only when it
    handles the change, maybe changed back by then, and the program lost such
    characters. Under openbox, keys typed just after a change went missing."""

    def __init__(self):
        # Held open for the run: the X server resets once its last client leaves.
        self.x = display.Display()
        first, last = self.x.display.info.min_keycode, self.x.display.info.max_keycode
        unused = [first + i for i, keysyms in enumerate(self.x.get_keyboard_mapping(first, last - first + 1))
                  if not any(keysyms)]
        self.keycodes = {}
        for digit, keycode in enumerate(unused[-10:]):
            keysym = 0x100FF10 + digit  # U+FF10 … U+FF19
            self.x.change_keyboard_mapping(keycode, [(keysym, keysym)])
            self.keycodes[chr(0xFF10 + digit)] = keycode
        self.x.sync()

    def type(self, text):
        """Presses and releases the keys through XTEST: xdotool would look for
        none of them in the map, and change a key for each after all."""
        for character in text:
            for event in (X.KeyPress, X.KeyRelease):
                xtest.fake_input(self.x, event, self.keycodes[character])
        self.x.sync()
