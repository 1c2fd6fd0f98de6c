#!/usr/bin/python3
"""Drives the real program in a real X server, as a user and a screen reader would.

Run it under `xvfb-run -s "-screen 0 1024x768x24" dbus-run-session --`:
    drive.py check BINARY             the end-to-end test
    drive.py check BINARY openbox     the same under a window manager
    drive.py wayland BINARY           a pick and a maximize under weston
    drive.py screenshot BINARY FILE   a few picks, then the window as a PNG
"""
import os
import re
import struct
import shutil
import subprocess
import sys
import tempfile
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
    def __init__(self, binary, env=None, on_x11=True, stderr=None):
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        environment.pop("QT_QPA_PLATFORM", None)  # ctest runs the unit tests offscreen
        environment.update(env or {})
        self.process = subprocess.Popen([binary], env=environment, stderr=stderr)
        self.lines = {}
        self.x = display.Display()
        self.window = wait_for("the window", self._find_window) if on_x11 else None
        self.app = wait_for("the accessible application", self._find_app)

    def _find_window(self):
        name_atom = self.x.intern_atom("_NET_WM_NAME")
        utf8 = self.x.intern_atom("UTF8_STRING")
        # A window manager puts the window inside a frame of its own.
        for top in self.x.screen().root.query_tree().children:
            for window in [top] + list(top.query_tree().children):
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
        # Searching the tree takes a tenth of a second; the lines stay the same objects.
        if row not in self.lines:
            self.lines[row] = self.accessible(
                lambda a: a.description == f"過去10回の出目 {row}", f"history line {row}")
        return self.text_of(self.lines[row])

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


def frame_extents(program):
    """Left, right, top, bottom of the frame the window manager drew, or None."""
    extents = program.window.get_full_property(program.x.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
    return tuple(extents.value) if extents else None


def check_window(program, window_manager=False):
    x, window = program.x, program.window
    geometry = window.get_geometry()
    origin = window.translate_coords(x.screen().root, 0, 0)
    screen = x.screen()
    check((geometry.width, geometry.height) == SIZE, f"client area {geometry.width}×{geometry.height}")

    # The outer size, frame included, is centred; without a window manager it is the client area.
    extents = frame_extents(program)
    check((extents is not None) == window_manager, f"frame extents {extents}")
    left, right, top, bottom = extents or (0, 0, 0, 0)
    outer = (SIZE[0] + left + right, SIZE[1] + top + bottom)
    expected = ((screen.width_in_pixels - outer[0]) // 2, (screen.height_in_pixels - outer[1]) // 2)
    frame = (-origin.x - left, -origin.y - top)
    print(f"frame {outer[0]}×{outer[1]} at {frame}, expected at {expected}", flush=True)
    check(abs(frame[0] - expected[0]) <= 1 and abs(frame[1] - expected[1]) <= 1,
          f"frame at {frame}, expected {expected}")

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
    program.click_at(40, 76)  # START, at its place in the window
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
    # The window's real size: a scale factor makes it larger than designed.
    geometry = program.window.get_geometry()
    width, height = geometry.width, geometry.height
    image = program.window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data  # 32-bit BGRX pixels
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            b, g, r = data[(y * width + x) * 4:(y * width + x) * 4 + 3]
            row += bytes((r, g, b))
        rows.append(bytes(row))
    write_png(path, width, height, rows)
    program.close()
    program.process.wait(timeout=5)


def start_window_manager(name):
    manager = subprocess.Popen([name, "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    x = display.Display()
    check_atom = x.intern_atom("_NET_SUPPORTING_WM_CHECK")
    wait_for(f"{name} to manage the screen",
             lambda: x.screen().root.get_full_property(check_atom, Xatom.WINDOW))
    return manager


WESTON_SIZE = (640, 480)
# Qt draws the title bar and borders itself on Wayland: 3 px sides, a 30 px bar.
DECORATED = (SIZE[0] + 6, SIZE[1] + 33)


class Weston:
    """weston, as a client of the X server its screen shows in.

    Its headless backend has no input device at all, and Debian ships no test
    plugin to add one; inside Xvfb, a pointer moved through X reaches the
    windows on weston's screen as a user's would."""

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

    def click(self, x, y):
        origin = self.output.translate_coords(self.x.screen().root, 0, 0)
        subprocess.run(["xdotool", "mousemove", str(x - origin.x), str(y - origin.y), "click", "1"], check=True)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.runtime, ignore_errors=True)


def check_maximize(program, weston, protocol_log):
    def alive():
        if program.process.poll() is not None:
            protocol_log.seek(0)
            errors = [line for line in protocol_log if "error" in line.lower()]
            raise SystemExit(f"FAIL: the program died ({program.process.returncode}): {''.join(errors[-3:])}")
        return True

    def box_of_fixed_size():
        box = alive() and weston.window_box()
        return box if box and box[2:] == DECORATED else None

    def maximized():
        protocol_log.seek(0)
        text = protocol_log.read()
        return "set_maximized()" in text and re.search(
            rf"xdg_toplevel@\d+\.configure\({WESTON_SIZE[0]}, {WESTON_SIZE[1]}, ", text)

    left, top, _, _ = wait_for("the window on weston's screen", box_of_fixed_size)
    program.press("３連単式")
    program.press("START")
    program.stop()
    pick = program.history(1)
    check(re.match(PATTERNS["３連単式"][0], pick), f"history line {pick!r}")

    # Qt's title bar: close, maximize and minimize buttons, 18 px wide and 5 px
    # apart, 8 px from the right edge, centred in the 30 px bar.
    weston.click(left + DECORATED[0] - 8 - 18 - 5 - 9, top + 15)
    try:
        wait_for("the compositor to maximize the window", lambda: alive() and maximized(), timeout=5)
        box = wait_for("the window back at its size", box_of_fixed_size, timeout=5)
        print(f"after maximize: window {box[2]}×{box[3]} at {box[:2]}, before {DECORATED[0]}×{DECORATED[1]} "
              f"at {(left, top)}", flush=True)
        check(program.history(1) == pick, f"history after maximize: {program.history(1)!r}, was {pick!r}")
        # Drawing the next frame is what got the program disconnected.
        program.press("START")
        program.stop()
        check(program.history(2) == pick, f"history row 2 {program.history(2)!r}, expected {pick!r}")
    except Exception:
        alive()  # a failed call to a program that died says why it died
        raise
    alive()
    check(weston.window_box() == box, f"window {weston.window_box()} after a pick, was {box}")


def check_wayland(binary):
    weston = Weston()
    try:
        with tempfile.TemporaryFile("w+") as protocol_log:
            program = Program(binary, env=dict(weston.env, WAYLAND_DEBUG="client"), on_x11=False,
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
    if mode == "wayland":
        check_wayland(binary)
        print("wayland end-to-end:", "failed" if failures else "passed", flush=True)
        return 1 if failures else 0
    window_manager = start_window_manager(sys.argv[3]) if mode == "check" and len(sys.argv) > 3 else None
    program = Program(binary)
    if mode == "screenshot":
        screenshot(program, sys.argv[3])
        return 0
    try:
        check_window(program, window_manager is not None)
        check_controls(program)
        check_picks(program)
        check_close_while_spinning(program)
    finally:
        if program.process.poll() is None:
            program.process.kill()
        if window_manager:
            window_manager.terminate()
    print("end-to-end:", "failed" if failures else "passed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
