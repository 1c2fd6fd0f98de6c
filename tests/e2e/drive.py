#!/usr/bin/python3
"""Drives the real program in a real X server, as a user and a screen reader would.

Run it under `xvfb-run -s "-screen 0 1024x768x24" dbus-run-session --`:
    drive.py check BINARY             the end-to-end test
    drive.py screenshot BINARY FILE   a few picks, then the window as a PNG
"""
import os
import re
import struct
import subprocess
import sys
import time
import zlib

import pyatspi
from Xlib import X, Xatom, display, protocol

TITLE = "ヨミスケVer.1.04"
APP_TITLE = "予想ソフト「ヨミスケ」Ver.1.04"
APP_ID = "jp.yomisuke.Yomisuke"
SIZE = (242, 297)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)


def wait_for(what, probe, timeout=15.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = probe()
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit(f"FAIL: timed out waiting for {what}")


class Program:
    def __init__(self, binary):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_QPA_PLATFORM", None)  # ctest runs the unit tests offscreen
        self.process = subprocess.Popen([binary], env=env)
        self.x = display.Display()
        self.window = wait_for("the window", self._find_window)
        self.app = wait_for("the accessible application", self._find_app)

    def _find_window(self):
        name_atom = self.x.intern_atom("_NET_WM_NAME")
        utf8 = self.x.intern_atom("UTF8_STRING")
        for window in self.x.screen().root.query_tree().children:
            prop = window.get_full_property(name_atom, utf8)
            if prop and prop.value.decode() == TITLE and window.get_attributes().map_state == X.IsViewable:
                return window
        return None

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def accessible(self, predicate, what):
        found = pyatspi.findDescendant(self.app, predicate)
        check(found is not None, f"no accessible {what}")
        return found

    def named(self, name, role=None):
        return self.accessible(
            lambda a: a.name == name and (role is None or a.getRoleName() == role), f"{role or ''} '{name}'"
        )

    def press(self, name):
        # Qt answers the press action with an animated click, 100 ms later.
        self.named(name).queryAction().doAction(0)
        time.sleep(0.2)

    def stop(self):
        """Presses STOP and waits for the pick to reach the history."""
        before = [self.history(row) for row in range(1, 11)]
        self.named("STOP").queryAction().doAction(0)
        wait_for("the pick in the history", lambda: [self.history(row) for row in range(1, 11)] != before)

    def text_of(self, accessible):
        text = accessible.queryText()
        return text.getText(0, text.characterCount)

    def slot(self, place):
        return self.text_of(self.named(f"{place}着", "label"))

    def history(self, row):
        line = self.accessible(lambda a: a.description == f"過去10回の出目 {row}", f"history line {row}")
        return self.text_of(line)

    def click_at(self, x, y):
        subprocess.run(["xdotool", "mousemove", "--window", str(self.window.id), str(x), str(y), "click", "1"], check=True)
        time.sleep(0.1)

    def close(self):
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(
            window=self.window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])
        )
        self.window.send_event(event, event_mask=X.NoEventMask)
        self.x.flush()


def check_window(program):
    x, window = program.x, program.window
    geometry = window.get_geometry()
    origin = window.translate_coords(x.screen().root, 0, 0)
    screen = x.screen()
    check((geometry.width, geometry.height) == SIZE, f"client area {geometry.width}×{geometry.height}")
    expected = ((screen.width_in_pixels - SIZE[0]) // 2, (screen.height_in_pixels - SIZE[1]) // 2)
    check((-origin.x, -origin.y) == expected, f"window at {-origin.x},{-origin.y}, expected {expected}")

    hints = window.get_wm_normal_hints()
    check((hints.min_width, hints.min_height, hints.max_width, hints.max_height) == SIZE * 2,
          f"size hints min {hints.min_width}×{hints.min_height} max {hints.max_width}×{hints.max_height}")
    check(window.get_wm_class() == ("yomisuke", APP_ID), f"WM_CLASS {window.get_wm_class()}")
    icon_name = window.get_full_property(x.intern_atom("_NET_WM_ICON_NAME"), x.intern_atom("UTF8_STRING"))
    check(icon_name and icon_name.value.decode() == APP_TITLE, "icon name is the application title")
    check(window.get_full_property(x.intern_atom("_NET_WM_ICON"), Xatom.CARDINAL) is not None, "window icon")
    motif = window.get_full_property(x.intern_atom("_MOTIF_WM_HINTS"), x.intern_atom("_MOTIF_WM_HINTS"))
    if motif:  # flags, functions, decorations: no maximize function or button
        flags, functions, decorations = motif.value[:3]
        check(not (flags & 1 and functions & 0x11 == 0x11) and not (flags & 2 and decorations & 0x21 == 0x21),
              f"maximize allowed by _MOTIF_WM_HINTS {list(motif.value)}")


def check_controls(program):
    for name, role in [("START", "push button"), ("STOP", "push button"), ("RESET", "push button"),
                       ("ゾロ目", None), ("式別", None), ("あり", "radio button"), ("なし", "radio button"),
                       ("２連単式", "radio button"), ("２連複式", "radio button"),
                       ("３連単式", "radio button"), ("３連複式", "radio button"),
                       ("最大値(3-99)", "spin button"), ("1着", "label"), ("2着", "label"), ("3着", "label")]:
        program.named(name, role)


PATTERNS = {
    "２連単式": (r"^2連単 (\d+)→(\d+)$", False),
    "２連複式": (r"^2連複 (\d+)－(\d+)$", True),
    "３連単式": (r"^3連単 (\d+)→(\d+)→(\d+)$", False),
    "３連複式": (r"^3連複 (\d+)－(\d+)－(\d+)$", True),
}


def check_picks(program):
    for kind, (pattern, ascending) in PATTERNS.items():
        program.press(kind)
        program.press("START")
        program.stop()
        line = program.history(1)
        match = re.match(pattern, line)
        check(match is not None, f"{kind}: history line {line!r}")
        if not match:
            continue
        numbers = [int(n) for n in match.groups()]
        check(all(1 <= n <= 18 for n in numbers), f"{kind}: {numbers} outside 1 … 18")
        check(len(set(numbers)) == len(numbers), f"{kind}: {numbers} repeat with なし")
        if ascending:
            check(numbers == sorted(numbers), f"{kind}: {numbers} not ascending")
        slots = [program.slot(p) for p in (1, 2, 3)]
        expected = [str(n) for n in numbers] + [""] * (3 - len(numbers))
        check(slots == expected, f"{kind}: slots {slots} for {line!r}")
    check(program.history(4).startswith("2連単 "), "the first pick moved down to row 4")


def check_close_while_spinning(program):
    program.click_at(40, 76)  # START, at the design's coordinates
    first = program.slot(1)
    wait_for("the slots to spin", lambda: program.slot(1) != first, timeout=5)
    program.close()
    try:
        code = program.process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        program.process.kill()
        raise SystemExit("FAIL: still running 5 s after its window was closed")
    check(code == 0, f"exit code {code} after closing while spinning")


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + row for row in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def screenshot(program, path):
    for kind in ["２連単式", "３連複式", "２連複式", "３連単式"]:
        program.press(kind)
        program.press("START")
        program.stop()
    image = program.window.get_image(0, 0, SIZE[0], SIZE[1], X.ZPixmap, 0xFFFFFFFF)
    data = image.data  # 32-bit BGRX pixels
    rows = []
    for y in range(SIZE[1]):
        row = bytearray()
        for x in range(SIZE[0]):
            b, g, r = data[(y * SIZE[0] + x) * 4:(y * SIZE[0] + x) * 4 + 3]
            row += bytes((r, g, b))
        rows.append(bytes(row))
    write_png(path, SIZE[0], SIZE[1], rows)
    program.close()
    program.process.wait(timeout=5)


def main():
    mode, binary = sys.argv[1], sys.argv[2]
    program = Program(binary)
    if mode == "screenshot":
        screenshot(program, sys.argv[3])
        return 0
    try:
        check_window(program)
        check_controls(program)
        check_picks(program)
        check_close_while_spinning(program)
    finally:
        if program.process.poll() is None:
            program.process.kill()
    print("end-to-end:", "failed" if failures else "passed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
