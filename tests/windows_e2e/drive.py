#!/usr/bin/env python3
"""The Windows program under Wine, as its users meet it.

Real input through Wine's X11 windows (xdotool, XTEST) and the window read
back by a second Windows process (read_window.exe: FindWindow,
EnumChildWindows, WM_GETTEXT), in a Wine session made by tests/wine/session;
each control is named after the form's component at its place
(tests/e2e/form_design.py reads the form).

    drive.py SESSION yomisuke.exe read_window.exe [DPI]

With DPI (144, say), the session's display is set to it first: the session
should then be one of the test's own.
"""
import functools
import os
import random
import re
import subprocess
import sys
from collections import namedtuple

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import form_design as design  # noqa: E402
import waiting  # noqa: E402

# Wine starts programs and answers a second process more slowly than X does.
wait_for = functools.partial(waiting.wait_for, timeout=30.0)

TITLE = design.TITLE
CLIENT = design.CLIENT  # at 96 dots per inch

# The controls with a context menu: the slots, the history's lines and the field.
MENUS = {*design.SLOTS, *design.HISTORY_LINES, design.MAXIMUM_FIELD}
ARROWS = f"{design.MAXIMUM_FIELD}.arrows"  # the field's up-down control, a window of its own
# How far from its designed place, in the design's units, a control may be and
# still be named after it: labels sized to their text move left a little.
NEAREST = 6

Control = namedtuple("Control", "class_name box visible checked focused text")


class Failed(Exception):
    pass


def designed_place(component):
    """Left and top on the client area, in the design's units."""
    return design.box(component.name)[:2]


def name_at(kind, place):
    """The component of that kind designed nearest place (in the design's
    units on the client area), or "?" when none is near."""
    if kind == "arrows":
        return ARROWS
    nearest = {}
    for component in design.controls():
        if component.kind == kind:
            left, top = designed_place(component)
            distance = ((place[0] - left) ** 2 + (place[1] - top) ** 2) ** 0.5
            if distance < NEAREST:
                nearest[distance] = component.name
    return nearest[min(nearest)] if nearest else "?"


def session_env(session):
    """The environment of the Wine session: its prefix, home and display."""
    out = subprocess.run(["bash", "-c", 'source "$1" && env -0', "-", f"{session}/env"],
                         check=True, stdout=subprocess.PIPE).stdout
    return dict(item.split("=", 1) for item in out.decode().split("\0") if "=" in item)


class Window:
    def __init__(self, env, program, reader):
        self.env = env
        self.reader = reader
        self.process = subprocess.Popen(["wine", program], env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.read(wait=60)

    def read(self, wait=0):
        """The window and its controls, as the second process reads them."""
        result = subprocess.run(["timeout", "60", "wine", self.reader, "--wait", str(wait)],
                                env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        lines = result.stdout.decode("utf-8", "replace").replace("\r", "").splitlines()
        if result.returncode != 0 or not lines or not lines[0].startswith("window\t"):
            raise Failed(f"read_window: {result.returncode} {lines[:1]}")
        _, self.title, client, dpi, outer, origin = lines[0].split("\t")
        self.client = tuple(int(n) for n in client.split("x"))
        self.dpi = int(dpi)
        self.outer = tuple(int(n) for n in outer.split(","))
        origin = tuple(int(n) for n in origin.split(","))
        scale = self.dpi / 96
        self.menu_open = lines[1] == "menu\t1"
        self.clipboard = lines[2].split("\t", 1)[1]
        # Each control by the component it stands for; a control that stands
        # for none, or for one another control stands for already, is misplaced.
        self.controls, self.misplaced = {}, []
        for line in lines[3:]:
            kind, class_name, box, visible, checked, focused, text = line.split("\t", 6)
            box = tuple(int(n) for n in box.split(","))
            name = name_at(kind, ((box[0] - origin[0]) / scale, (box[1] - origin[1]) / scale))
            if name == "?" or name in self.controls:
                self.misplaced.append(f"{kind} {text!r} at {box} ({name})")
                continue
            self.controls[name] = Control(class_name, box, visible == "1", checked == "1", focused == "1", text)
        return self.controls

    def text(self, name):
        return self.read()[name].text

    def centre(self, name):
        left, top, right, bottom = self.controls[name].box
        return (left + right) // 2, (top + bottom) // 2

    def click(self, name, button=1):
        x, y = self.centre(name)
        xdotool(self.env, "mousemove", str(x), str(y), "click", str(button))

    def alive(self):
        return self.process.poll() is None


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, check=True, stdout=subprocess.PIPE,
                          text=True).stdout


def check(condition, message):
    if not condition:
        raise Failed(message)


def pick_numbers(line, prefix, joiner):
    match = re.fullmatch(re.escape(prefix) + r"(\d+)(?:" + re.escape(joiner) + r"(\d+))+", line)
    check(match, f"history line {line!r} is not a {prefix.strip()} pick")
    return [int(n) for n in line[len(prefix):].split(joiner)]


def run(session, program, reader, dpi):
    env = session_env(session)
    if dpi:
        subprocess.run(["timeout", "60", "wine", "reg", "add", r"HKCU\Control Panel\Desktop",
                        "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f"],
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = Window(env, program, reader)
    try:
        drive(window, dpi or 96)
    finally:
        if window.alive():
            window.process.kill()


def drive(window, dpi):
    env = window.env
    controls = window.controls
    scale = dpi / 96
    check(window.title == TITLE, f"title {window.title!r}")
    check(window.dpi == dpi, f"the window runs at {window.dpi} dpi, not {dpi}")
    expected = tuple(round(n * scale) for n in CLIENT)
    check(all(abs(a - b) <= 1 for a, b in zip(window.client, expected)),
          f"client area {window.client}, expected {expected}")
    check(not window.misplaced, f"controls not where the design puts them: {window.misplaced}")
    names = {c.name for c in design.controls()}
    check(names <= controls.keys(), f"controls missing: {sorted(names - controls.keys())}")

    # Centred on the screen by the outer frame, top first, truncating.
    screen = tuple(int(n) for n in xdotool(env, "getdisplaygeometry").split())
    left, top, right, bottom = window.outer
    check(left == (screen[0] - (right - left)) // 2 and top == (screen[1] - (bottom - top)) // 2,
          f"window at {window.outer} on a {screen} screen is not centred")

    # As designed at the start: each control shows its caption, the field
    # its first value; the options checked and the controls shown as designed.
    field, start, stop, reset = design.MAXIMUM_FIELD, design.START, design.STOP, design.RESET
    first_lines = design.HISTORY_LINES[:2]
    texts = {name: c.text for name, c in controls.items()}
    shown = {c.name: texts[c.name] for c in design.controls() if c.name != field}
    captions = {c.name: c.caption for c in design.controls() if c.name != field}
    check(shown == captions, f"texts at the start, not the captions: "
                             f"{ {name: text for name, text in shown.items() if text != captions[name]} }")
    check(texts[field] == str(design.MAXIMUM_RANGE.value), f"the maximum starts at {texts[field]!r}")
    check([texts[name] for name in design.ROW_NUMBERS] == [str(n) for n in range(1, len(design.ROW_NUMBERS) + 1)],
          "rows are numbered from 1")

    options = [c for c in design.controls() if c.kind == "radio_button"]

    def options_as_designed():
        return all(window.controls[c.name].checked == c.checked for c in options)
    check(options_as_designed(), "the options checked at the start are not the designed ones")
    unlike = sorted(c.name for c in design.controls() if controls[c.name].visible != c.visible)
    check(not unlike, f"shown or hidden unlike the design at the start: {unlike}")

    # The X window Wine made for it carries the title.
    check(xdotool(env, "search", "--name", f"^{TITLE}$").strip(), "no X window with the title")

    # START spins, STOP lands on a pick of the kind checked at the start.
    designed_kind = next(k for k in design.KIND_BUTTONS if design.COMPONENTS[k.button].checked)
    kind, maximum = designed_kind, design.MAXIMUM_RANGE.value
    window.click(start)
    wait_for("the slots to spin", lambda: window.text(design.SLOTS[0]))
    window.click(stop)
    first = wait_for("a pick in row 1", lambda: window.text(first_lines[0]))
    numbers = pick_numbers(first, kind.history_prefix, kind.history_joiner)
    check(len(numbers) == kind.places and len(set(numbers)) == kind.places
          and all(1 <= n <= maximum for n in numbers),
          f"{first!r} is not {kind.places} different numbers from 1 to {maximum}")

    kind = design.kind_button("ThreeAnyOrder")
    window.click(kind.button)
    wait_for(f"{kind.button} to be checked", lambda: window.read()[kind.button].checked)
    window.click(start)
    window.click(stop)
    wait_for("the second pick", lambda: window.text(first_lines[1]) == first)
    numbers = pick_numbers(window.text(first_lines[0]), kind.history_prefix, kind.history_joiner)
    check(numbers == sorted(set(numbers)) and len(numbers) == kind.places, f"{numbers} not sorted, distinct")

    # RESET clears the history and brings the options back.
    window.click(reset)
    wait_for("RESET", lambda: window.text(first_lines[0]) == "" and window.controls[first_lines[1]].text == "")
    check(options_as_designed(), "RESET checks the designed options again")

    # The keyboard through the program's own message loop: Tab from START to
    # STOP, Enter presses it; Tab on to ゾロ目's checked option, an arrow moves
    # and checks the other; Ctrl+C copies the newest pick.
    kind = designed_kind  # checked again by RESET
    window.click(start)
    wait_for("START to take the focus", lambda: window.read()[start].focused)
    xdotool(env, "key", "Tab")
    wait_for("Tab to reach STOP", lambda: window.read()[stop].focused)
    xdotool(env, "key", "Return")
    third = wait_for("Enter on STOP to pick", lambda: window.text(first_lines[0]))
    pick_numbers(third, kind.history_prefix, kind.history_joiner)
    xdotool(env, "key", "Tab")
    wait_for(f"Tab to reach {design.NO_REPEATS}", lambda: window.read()[design.NO_REPEATS].focused)
    xdotool(env, "key", "Up")
    wait_for(f"Up to check {design.REPEATS}", lambda: window.read()[design.REPEATS].checked
             and window.controls[design.REPEATS].focused)
    xdotool(env, "key", "ctrl+c")
    wait_for("Ctrl+C to copy the pick", lambda: window.read() and window.clipboard == third)

    # Without the pointer: Shift+F10 on the option opens コピー, whose first
    # entry under it is the first slot.
    slot = window.text(design.SLOTS[0])
    check(slot and slot != third, f"the first slot {slot!r} reads as the pick {third!r}")
    xdotool(env, "key", "shift+F10")
    wait_for("Shift+F10's menu", lambda: window.read() and window.menu_open)
    xdotool(env, "key", "--delay", "50", design.mnemonic(design.COPY_MENU_ITEM), "Return")
    wait_for("the menu to copy the first slot",
             lambda: window.read() and not window.menu_open and window.clipboard == slot)

    # The maximum, typed by hand.
    window.click(field)
    wait_for("the field to take the focus", lambda: window.read()[field].focused)
    xdotool(env, "key", "--delay", "20", "ctrl+a", "1", "2", "x", "Tab")
    wait_for("the field to read 12", lambda: window.text(field) == "12")

    # The pointer crosses every control, clicking and right-clicking some.
    rng = random.Random(7)
    for name in sorted(window.read()):
        x, y = window.centre(name)
        xdotool(env, "mousemove", str(x), str(y))
        action = rng.choice(["move", "click", "right"])
        if action == "click":
            xdotool(env, "click", "1")
        elif action == "right":
            xdotool(env, "click", "3")
            # The slots, the lines and the field have a menu: closed again by Escape.
            if name in MENUS:
                wait_for(f"{name}'s menu", lambda: window.read() and window.menu_open)
                xdotool(env, "key", "Escape")
                wait_for(f"{name}'s menu to close", lambda: window.read() and not window.menu_open)
    check(window.alive(), "the program ended under the pointer")
    window.read()

    # Alt+F4 while the slots spin ends the program, with exit code 0.
    window.click(start)
    wait_for("the slots to spin again", lambda: window.text(design.SLOTS[0]) != window.text(design.SLOTS[0]))
    xdotool(env, "key", "alt+F4")
    try:
        status = window.process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        raise Failed("Alt+F4 did not end the program")
    check(status == 0, f"the program ended with {status}")


def main():
    session, program, reader = sys.argv[1:4]
    dpi = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    try:
        run(session, program, reader, dpi)
    except Failed as failure:
        print("FAIL:", failure, flush=True)
        return 1
    print("windows end to end: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
