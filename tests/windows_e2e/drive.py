#!/usr/bin/env python3
"""The Windows program under Wine, as its users meet it.

Real input through Wine's X11 windows (xdotool, XTEST) and the window read
back by a second Windows process (read_window.exe: FindWindow,
EnumChildWindows, WM_GETTEXT), in a Wine session made by tests/wine/session.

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
import waiting  # noqa: E402

# Wine starts programs and answers a second process more slowly than X does.
wait_for = functools.partial(waiting.wait_for, timeout=30.0)

TITLE = "ヨミスケVer.1.04"
CLIENT = (242, 297)  # at 96 dots per inch

MENUS = {"Label1", "Label2", "Label3", "SpinEdit1"} | {f"Label{n}" for n in range(10, 20)}

Control = namedtuple("Control", "kind box visible checked focused text")


class Failed(Exception):
    pass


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
        _, self.title, client, dpi, outer = lines[0].split("\t")
        self.client = tuple(int(n) for n in client.split("x"))
        self.dpi = int(dpi)
        self.outer = tuple(int(n) for n in outer.split(","))
        self.menu_open = lines[1] == "menu\t1"
        self.clipboard = lines[2].split("\t", 1)[1]
        self.controls = {}
        for line in lines[3:]:
            name, kind, box, visible, checked, focused, text = line.split("\t", 6)
            self.controls[name] = Control(kind, tuple(int(n) for n in box.split(",")),
                                          visible == "1", checked == "1", focused == "1", text)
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
    check("?" not in controls, "a control is not where the design puts it")
    names = {f"Label{n}" for n in range(1, 31)} | {f"RadioButton{n}" for n in range(1, 7)} | {
        "Button1", "Button2", "Button3", "GroupBox1", "GroupBox2", "SpinEdit1"}
    check(names <= controls.keys(), f"controls missing: {sorted(names - controls.keys())}")

    # Centred on the screen by the outer frame, top first, truncating.
    screen = tuple(int(n) for n in xdotool(env, "getdisplaygeometry").split())
    left, top, right, bottom = window.outer
    check(left == (screen[0] - (right - left)) // 2 and top == (screen[1] - (bottom - top)) // 2,
          f"window at {window.outer} on a {screen} screen is not centred")

    # As designed at the start.
    texts = {name: c.text for name, c in controls.items()}
    check([texts[f"Label{n}"] for n in (1, 2, 3, 7, 8)] == ["", "", "", "→", "\u3000"],
          f"slots and separators at the start: {[texts[f'Label{n}'] for n in (1, 2, 3, 7, 8)]}")
    check(controls["RadioButton2"].checked and controls["RadioButton3"].checked,
          "なし and ２連単式 are checked at the start")
    check(texts["SpinEdit1"] == "18", f"the maximum starts at {texts['SpinEdit1']!r}")
    check([texts[f"Label{n}"] for n in range(20, 30)] == [str(n) for n in range(1, 11)],
          "rows are numbered 1 to 10")
    check(not any(controls[f"Label{n}"].visible for n in (4, 5, 6)), "the last draws are hidden")

    # The X window Wine made for it carries the title.
    check(xdotool(env, "search", "--name", f"^{TITLE}$").strip(), "no X window with the title")

    # START spins, STOP lands on a pick of the chosen type.
    window.click("Button1")
    wait_for("the slots to spin", lambda: window.text("Label1"))
    window.click("Button2")
    first = wait_for("a pick in row 1", lambda: window.text("Label10"))
    numbers = pick_numbers(first, "2連単 ", "→")
    check(len(numbers) == 2 and len(set(numbers)) == 2 and all(1 <= n <= 18 for n in numbers),
          f"{first!r} is not two different numbers from 1 to 18")

    window.click("RadioButton6")
    wait_for("３連複式 to be checked", lambda: window.read()["RadioButton6"].checked)
    window.click("Button1")
    window.click("Button2")
    wait_for("the second pick", lambda: window.text("Label11") == first)
    numbers = pick_numbers(window.text("Label10"), "3連複 ", "－")
    check(numbers == sorted(set(numbers)) and len(numbers) == 3, f"{numbers} not sorted, distinct")

    # RESET clears the history and brings the options back.
    window.click("Button3")
    wait_for("RESET", lambda: window.text("Label10") == "" and window.controls["Label11"].text == "")
    check(window.controls["RadioButton3"].checked and window.controls["RadioButton2"].checked,
          "RESET checks なし and ２連単式 again")

    # The keyboard through the program's own message loop: Tab from START to
    # STOP, Enter presses it; Tab on to ゾロ目's checked option, an arrow moves
    # and checks; Ctrl+C copies the newest pick.
    window.click("Button1")
    wait_for("START to take the focus", lambda: window.read()["Button1"].focused)
    xdotool(env, "key", "Tab")
    wait_for("Tab to reach STOP", lambda: window.read()["Button2"].focused)
    xdotool(env, "key", "Return")
    third = wait_for("Enter on STOP to pick", lambda: window.text("Label10"))
    pick_numbers(third, "2連単 ", "→")
    xdotool(env, "key", "Tab")
    wait_for("Tab to reach なし", lambda: window.read()["RadioButton2"].focused)
    xdotool(env, "key", "Up")
    wait_for("Up to check あり", lambda: window.read()["RadioButton1"].checked
             and window.controls["RadioButton1"].focused)
    xdotool(env, "key", "ctrl+c")
    wait_for("Ctrl+C to copy the pick", lambda: window.read() and window.clipboard == third)

    # Without the pointer: Shift+F10 on the option opens コピー, whose first
    # entry under it is the first slot.
    slot = window.text("Label1")
    check(slot and slot != third, f"the first slot {slot!r} reads as the pick {third!r}")
    xdotool(env, "key", "shift+F10")
    wait_for("Shift+F10's menu", lambda: window.read() and window.menu_open)
    xdotool(env, "key", "--delay", "50", "c", "Return")
    wait_for("the menu to copy the first slot",
             lambda: window.read() and not window.menu_open and window.clipboard == slot)

    # The maximum, typed by hand.
    window.click("SpinEdit1")
    wait_for("the field to take the focus", lambda: window.read()["SpinEdit1"].focused)
    xdotool(env, "key", "--delay", "20", "ctrl+a", "1", "2", "x", "Tab")
    wait_for("the field to read 12", lambda: window.text("SpinEdit1") == "12")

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
    window.click("Button1")
    wait_for("the slots to spin again", lambda: window.text("Label1") != window.text("Label1"))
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
