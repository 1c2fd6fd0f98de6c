#!/usr/bin/python3
"""A storm of real input: a hand on the mouse and keyboard, and a screen reader asking for text.

The hand's events go through the X server (XTEST), as a person's would; the
reader asks the accessibility bus for characters, words, sentences and lines
of every text it finds or hears about. The program must survive, stay silent
on stderr (sanitizers) and still add exactly one history line for a START
and a STOP at the end.

Run it under `xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session --`:
    hand_storm.py BINARY            with no window manager
    hand_storm.py BINARY openbox    under openbox
YOMISUKE_HANDS_SECONDS (default 22) sets how long the hands work, longer for
a soak; YOMISUKE_HANDS_SEED=<seed> replays a run: step by step the hands
make the same choices, whatever the program showed, and repeat their events
exactly as long as it shows the same (a menu that opens in one run and not
in the other makes a click more or less); a slower run ends after fewer
steps. The reader draws from a generator of its own, so it never puts the
hands out of step; its questions repeat only as far as it hears the same
objects at the same moments.
A failure prints the seed, the command that replays it and the last events;
the whole log stays in the temporary directory.
"""
import collections
import os
import random
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import threading
import time
import traceback

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the modules below

import gi

gi.require_version("Atspi", "2.0")
import pyatspi
from gi.repository import Atspi, GLib
import Xlib.error
from Xlib import X, XK, Xatom, protocol
from Xlib.ext import xtest

import form_design as design
from yomisuke_e2e import (HISTORY, ICONIC, NORMAL, PATTERNS, SIZE, SLOT_NAMES, SLOTS, SPIN_TEXT, START, STOP, WIDGETS,
                          FullWidthKeys, Program, history_description, start_window_manager)

DEFAULT_SECONDS = 22.0
REPLY_SECONDS = 4  # a program that has not answered by then is stuck, not slow
SLOW_SECONDS = 0.5  # an answer that took longer is logged as slow
MENU_SECONDS = 5  # the bound on a context menu's coming after a right click
START_SECONDS = 10  # the bound on the slots' first move after START
GLIDE_STEPS = 25  # the most motion events of one glide
STALL_SECONDS = 30  # the watchdog's bound on any one step of the storm
SANITIZER_WORDS = ("runtime error", "AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer",
                   "ERROR:")

SELECTABLE = {**SLOTS, **HISTORY, "spin text": SPIN_TEXT}
# A right click opens a menu there.
WITH_MENU = [WIDGETS[name] for name in (*SLOTS, *HISTORY, design.MAXIMUM_FIELD)]


def inside(point, box):
    x, y, width, height = box
    return x <= point[0] < x + width and y <= point[1] < y + height


NEUTRAL = (SIZE[0] - 4, SIZE[1] - 5)  # near the bottom right corner, where no widget is
if any(inside(NEUTRAL, box) for name, box in WIDGETS.items() if name != "window"):
    raise SystemExit(f"FAIL: the free spot {NEUTRAL} lies in a widget")
# Places outside the window, one beyond each of its edges.
OUTSIDE = [(-30, 100), (SIZE[0] + 28, 150), (120, SIZE[1] + 33), (120, -5)]
# The label that names the maximum field: the reader's probe of a program that may have stopped answering.
FIELD_LABEL = next(c.caption for c in design.controls() if c.caption_of == design.MAXIMUM_FIELD)
NO_REPEATS, REPEATS = design.spoken(design.NO_REPEATS), design.spoken(design.REPEATS)
KEYS = ["Tab", "Shift+Tab", "space", "Return", "KP_Enter", "Left", "Right", "Up", "Down", "Prior", "Next",
        "Home", "End", "Escape", "Ctrl+c", "Ctrl+a", "Ctrl+v", "Ctrl+z", "BackSpace", "Delete",
        "0", "1", "5", "9", "minus", "plus", "a", "c", "x", "q"]
# Full-width digits, signs, numbers out of range or of no kind at all; negative ones most.
TYPED = ["９９", "１２", "-5", "-5", "-1", "-50", "-", "+", "+7", "0", "3", "99", "100", "007", "abc", "1e3",
         "$1F", "$", " 7", "2147483648", "-2147483648", "→", "3.5", "99999999999", "5-", "- 5", "ｱ", "、"]
BOUNDARIES = {name: getattr(pyatspi, "TEXT_BOUNDARY_" + name) for name in
              ("CHAR", "WORD_START", "WORD_END", "SENTENCE_START", "SENTENCE_END", "LINE_START", "LINE_END")}


class Failure(Exception):
    pass


class NoAnswer(Exception):
    """A call the program left unanswered for REPLY_SECONDS."""


class EventLog:
    """Every event of the storm, in a file and in memory, with its time since the start."""

    def __init__(self):
        handle, self.path = tempfile.mkstemp(prefix="hand_storm-", suffix=".log")
        self.file = os.fdopen(handle, "w", buffering=1)
        self.start = time.monotonic()
        self.lines = collections.deque(maxlen=200)
        self.counts = collections.Counter()
        self.slowest = 0.0  # the longest the program took to answer the reader

    def add(self, kind, text):
        line = f"{time.monotonic() - self.start:8.3f} {kind:6} {text}"
        self.lines.append(line)
        self.file.write(line + "\n")
        self.counts[kind] += 1


class Watchdog:
    """Ends the run when one step takes far too long: a call the program never answers."""

    def __init__(self, on_stall):
        self.stamp = time.monotonic()
        self.on_stall = on_stall
        threading.Thread(target=self._watch, daemon=True).start()

    def step(self):
        self.stamp = time.monotonic()

    def _watch(self):
        while True:
            time.sleep(1)
            if time.monotonic() - self.stamp > STALL_SECONDS:
                self.on_stall(f"no step of the storm ended for {STALL_SECONDS} s")
                os._exit(1)


class Reader:
    """A screen reader: hears events and asks the program for pieces of its texts."""

    def __init__(self, program, rng, log):
        self.program, self.rng, self.log = program, rng, log
        self.heard = collections.deque(maxlen=12)
        self.pending = []
        self.without_text = set()
        self.texts = [a for a in walk(program.app) if has_text(a)]
        self.names = {a: describe(a) for a in self.texts}  # asking again would wait on a stuck program
        self.probe = next(a for a in self.texts if a.name == FIELD_LABEL and a.getRole() == pyatspi.ROLE_LABEL)
        self.probe_text = self.probe.queryText()
        self.last_call = "none yet"
        self.asked = (time.monotonic(), (0, 0))  # when the last call went out, and main_thread_times() then
        pyatspi.Registry.registerEventListener(self.pending.append, "object", "window", "focus")

    def ask(self):
        """One question to the program, on an object it spoke of lately or any text in its window."""
        for event in self.pending:
            try:
                self._note(event)
            except GLib.GError:
                pass  # gone already
        self.log.counts["heard"] += len(self.pending)
        self.pending.clear()
        chance = self.rng.random()
        if self.heard and chance < 0.3:  # what just changed is what a screen reader reads
            target = self.heard[-1]
        elif self.heard and chance < 0.6:
            target = self.rng.choice(self.heard)
        else:
            target = self.rng.choice(self.texts)
        if target not in self.without_text:
            self.call(target, self._question(), self.rng.random())

    def _note(self, event):
        source = event.source
        if source is None or source in self.heard:
            return
        if source not in self.names:
            self.names[source] = describe(source)
        self.heard.append(source)
        if source.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            words = [self.program.text_of(a) for a in walk(source) if has_text(a)]
            raise Failure(f"an error box opened: {source.name!r} {words}")

    def _question(self):
        kind = self.rng.choice(["getText", "getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset"])
        boundary = self.rng.choice(list(BOUNDARIES))
        where = self.rng.choice(["start", "end", "random", "random", "out of range"])
        return kind, boundary, where

    def call(self, target, question, fraction):
        """The length of the text, then one piece of it."""
        kind, boundary, where = question
        what = self.names[target]
        try:
            text = target.queryText()
            length = self._run(f"characterCount of {what}", lambda: text.characterCount)
            offset = {"start": 0, "end": length, "random": int(fraction * (length + 1)),
                      "out of range": self.rng.choice([-1, -7, length + 1, length + 40, 2 ** 31 - 1])}[where]
            if kind == "getText":
                end = self.rng.choice([-1, length, offset])
                self._run(f"getText({offset}, {end}) of {what}", lambda: text.getText(offset, end))
            else:
                method = getattr(text, kind)
                self._run(f"{kind}({offset}, {boundary}) of {what}", lambda: method(offset, BOUNDARIES[boundary]))
        except NotImplementedError:
            self.without_text.add(target)
        except GLib.GError as error:
            self.log.add("reader", f"{self.last_call}: {error.message}")
            if "disconnected" in error.message or "no longer exists" in error.message:
                wait_for_exit(self.program)  # it died, or else only an object is gone: a menu closed
            if is_timeout(error):
                self._stuck()
        except NoAnswer:
            self._stuck()

    def _run(self, call, question):
        """Asks, and logs the question with its answer; a question that gets none is in last_call."""
        self.last_call = call
        self.asked = (time.monotonic(), main_thread_times(self.program.process.pid))
        answer = question()
        took = time.monotonic() - self.asked[0]
        self.log.slowest = max(self.log.slowest, took)
        if took >= REPLY_SECONDS:  # a property read that times out gives a default value, not an error
            self.log.add("reader", f"{call} = {answer!r} after {took:.2f} s: no answer, a default")
            raise NoAnswer
        if took > SLOW_SECONDS:
            self.log.add("slow", f"{call} answered after {took:.2f} s")
        self.log.add("reader", f"{call} = {answer!r}")
        return answer

    def _stuck(self):
        """A call went unanswered for REPLY_SECONDS: the program froze that long, which fails the run,
        unless its main thread, which answers, spent most of that time waiting for a CPU: then the
        machine was too busy, and the program need only answer the next call."""
        stuck_call = self.last_call
        asked_at, before = self.asked
        unanswered = time.monotonic() - asked_at
        ran, waited = ((after - first) / 1e9 for after, first in
                       zip(main_thread_times(self.program.process.pid), before))
        how = (f"{stuck_call} got no answer in {unanswered:.1f} s, while the program's main thread ran "
               f"{ran:.2f} s and waited {waited:.2f} s for a CPU")
        self.log.add("slow", how)
        try:
            self._run(f"getText of the label {FIELD_LABEL}, to see whether the program answers at all",
                      lambda: self.probe_text.getText(0, -1))
        except (GLib.GError, NoAnswer) as second:
            if isinstance(second, NoAnswer) or is_timeout(second):
                raise Failure(f"the program stopped answering: {how}; nor did it answer the next call; "
                              f"{cpu_use(self.program.process.pid)}")
        if waited < unanswered / 2:
            raise Failure(f"the program froze: {how}; it answers again since")
        self.log.add("reader", f"{stuck_call}: the machine was too busy to run the program, which answers again")


class Hand:
    """The mouse and keyboard, through the X server's test extension."""

    def __init__(self, program, managed, rng, log, pause, full_width_keys):
        self.program, self.managed, self.rng, self.log, self.pause = program, managed, rng, log, pause
        self.full_width_keys = full_width_keys
        self.x = program.x
        self.root = self.x.screen().root
        if not self.x.has_extension("XTEST"):
            raise Failure("the X server has no XTEST extension")
        self.position = (0, 0)
        self.atoms = {name: self.x.intern_atom(name) for name in
                      ("WM_CHANGE_STATE", "WM_STATE", "_NET_ACTIVE_WINDOW", "_NET_WM_DESKTOP",
                       "_NET_CURRENT_DESKTOP")}

    def fake(self, event_type, detail=0, **where):
        xtest.fake_input(self.x, event_type, detail, **where)
        self.x.flush()
        self.log.counts["x event"] += 1

    def to_root(self, point):
        origin = self.program.window.translate_coords(self.root, 0, 0)
        return point[0] - origin.x, point[1] - origin.y

    def point_in(self, name):
        x, y, width, height = WIDGETS[name]
        return x + self.rng.randrange(width), y + self.rng.randrange(height)

    def glide(self, point, what=None, rng=None):
        """Moves the pointer there along a wavering line, through whatever lies between."""
        rng = rng or self.rng
        # As many draws for a short glide as for a long one: where the window or a menu lies
        # changes no later choice.
        wobbles = [rng.randint(-3, 3) for _ in range(GLIDE_STEPS)]
        pauses = [rng.uniform(0.002, 0.012) for _ in range(GLIDE_STEPS)]
        start, end = self.position, self.to_root(point)
        steps = max(2, min(GLIDE_STEPS, int(abs(end[0] - start[0]) + abs(end[1] - start[1])) // 10))
        self.log.add("hand", f"glide to {what or ''} {point} in {steps} steps")
        for step in range(1, steps + 1):
            wobble = 0 if step == steps else wobbles[step - 1]
            x = start[0] + (end[0] - start[0]) * step // steps + wobble
            y = start[1] + (end[1] - start[1]) * step // steps + wobble
            self.fake(X.MotionNotify, x=x, y=y)
            self.pause(pauses[step - 1])
        self.position = end

    def button(self, number, clicks=1, rng=None):
        rng = rng or self.rng
        for _ in range(clicks):
            self.fake(X.ButtonPress, number)
            self.pause(rng.uniform(0.01, 0.04))
            self.fake(X.ButtonRelease, number)
            self.pause(rng.uniform(0.01, 0.06))

    def keys(self, *names):
        if names:
            self.log.add("hand", "keys " + " ".join(names))
        for name in names:
            *modifiers, key = name.split("+")
            codes = [self.keycode({"Ctrl": "Control_L", "Shift": "Shift_L"}[m]) for m in modifiers]
            codes.append(self.keycode(key))
            for code in codes:
                self.fake(X.KeyPress, code)
            for code in reversed(codes):
                self.fake(X.KeyRelease, code)
            self.pause(self.rng.uniform(0.01, 0.05))

    def keycode(self, name):
        code = self.x.keysym_to_keycode(XK.string_to_keysym(name))
        if not code:
            raise Failure(f"no key for {name} in the X server's keymap")
        return code

    def type(self, text):
        """Key presses, one a character: no input method takes part, nor commits any text."""
        self.log.add("hand", f"type {text!r}")
        if all(character in self.full_width_keys.keycodes for character in text):
            # Full-width digits have keys of their own, mapped before the program started.
            for character in text:
                self.fake(X.KeyPress, self.full_width_keys.keycodes[character])
                self.fake(X.KeyRelease, self.full_width_keys.keycodes[character])
                self.pause(0.04)  # xdotool's pace below
            return
        # For a character the keymap lacks (→, ｱ, 、) xdotool maps a spare key and maps it back at
        # once; the program may read the map after that and lose the character (see FullWidthKeys).
        typing = subprocess.Popen(["xdotool", "type", "--delay", "40", "--", text])
        while typing.poll() is None:
            self.pause(0.01)
        self.log.counts["x event"] += 2 * len(text)

    def minimized(self):
        state = self.program.window.get_full_property(self.atoms["WM_STATE"], self.atoms["WM_STATE"])
        return (state is not None and state.value[0] == ICONIC) or \
            self.program.window.get_attributes().map_state != X.IsViewable

    def _message(self, atom, data):
        event = protocol.event.ClientMessage(window=self.program.window, client_type=atom, data=(32, data))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.flush()

    def iconify(self):
        self.log.add("hand", "minimize")
        self._message(self.atoms["WM_CHANGE_STATE"], [ICONIC, 0, 0, 0, 0])
        if not self.managed:  # nobody else would: what a window manager does
            self.program.window.change_property(self.atoms["WM_STATE"], self.atoms["WM_STATE"], 32, [ICONIC, 0])
            self.program.window.unmap()
            self.x.flush()

    def show_desktop_of_window(self):
        """Switches to the window's desktop, as a pager does: the wheel turned over the bare
        desktop while the window was away makes openbox switch desktops, and a window on
        another one counts as iconic and is not brought back by activating it."""
        desktop = self.program.window.get_full_property(self.atoms["_NET_WM_DESKTOP"], Xatom.CARDINAL)
        current = self.root.get_full_property(self.atoms["_NET_CURRENT_DESKTOP"], Xatom.CARDINAL)
        if desktop and current and desktop.value[0] != current.value[0] and desktop.value[0] != 0xFFFFFFFF:
            self.log.add("hand", f"switch to desktop {desktop.value[0]}")
            event = protocol.event.ClientMessage(window=self.root, client_type=self.atoms["_NET_CURRENT_DESKTOP"],
                                                 data=(32, [desktop.value[0], X.CurrentTime, 0, 0, 0]))
            self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
            self.x.flush()

    def restore(self):
        window = self.program.window
        if self.managed:
            self.show_desktop_of_window()
        if self.managed and self.rng.random() < 0.7:
            self.log.add("hand", "restore: _NET_ACTIVE_WINDOW")
            self._message(self.atoms["_NET_ACTIVE_WINDOW"], [2, X.CurrentTime, 0, 0, 0])
        elif self.managed:
            self.log.add("hand", "restore: map request")
            window.map()
        else:
            self.log.add("hand", "restore: map and focus")
            window.change_property(self.atoms["WM_STATE"], self.atoms["WM_STATE"], 32, [NORMAL, 0])
            window.map()
            self.x.sync()
            window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.x.flush()


class Storm:
    """What a restless hand does to the window, while the reader keeps asking."""

    def __init__(self, program, managed, seed, log, full_width_keys):
        self.program, self.log = program, log
        self.steps = random.Random(seed)
        self.rng = random.Random(self.steps.getrandbits(64))  # reseeded for every step
        self.reader = Reader(program, random.Random(seed ^ 0x5EED), log)
        self.hand = Hand(program, managed, self.rng, log, self.pause, full_width_keys)
        self.next_question = 0
        self.actions = [
            (20, self.glide), (18, self.click), (8, self.press_button), (6, self.double_click),
            (8, self.context_menu), (8, self.drag), (8, self.wheel), (12, self.press_keys),
            (6, self.type_into_field), (1.5, self.minimize_and_restore), (3, self.leave_and_return),
        ]

    def pause(self, seconds):
        """Waits as a hand would, the reader asking meanwhile, and checks the program is alive."""
        end = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while True:
            while context.iteration(False):
                pass
            check_alive(self.program)
            now = time.monotonic()
            if now >= end:
                return
            if now >= self.next_question:
                self.reader.ask()
                self.next_question = now + self.reader.rng.uniform(0.002, 0.02)
            else:
                time.sleep(0.001)

    def run(self, seconds, watchdog):
        end = time.monotonic() + seconds
        weights, actions = zip(*self.actions)
        while time.monotonic() < end:
            # A seed of its own for each step: what the program showed in one leaves the next ones' choices.
            self.rng.seed(self.steps.getrandbits(64))
            self.rng.choices(actions, weights)[0]()
            self.pause(self.rng.uniform(0.0, 0.05))
            self.log.counts["action"] += 1
            watchdog.step()

    def target(self, names=WIDGETS):
        name = self.rng.choice(list(names))
        return name, self.hand.point_in(name)

    def glide(self):
        name, point = self.target()
        self.hand.glide(point, name)

    def click(self):
        name, point = self.target()
        self.hand.glide(point, name)
        self.log.add("hand", f"click on {name}")
        self.hand.button(1)

    def press_button(self):
        name = self.rng.choices([design.START, design.STOP, design.RESET], [5, 5, 1])[0]
        self.hand.glide(self.hand.point_in(name), name)
        self.log.add("hand", f"click on {name}")
        self.hand.button(1)

    def double_click(self):
        name, point = self.target(self.rng.choice([SELECTABLE, WIDGETS]))
        clicks = self.rng.choice([2, 2, 3])
        self.hand.glide(point, name)
        self.log.add("hand", f"{clicks} clicks on {name}")
        self.hand.button(1, clicks)

    def context_menu(self):
        name, point = self.target(self.rng.choice([SELECTABLE, WIDGETS]))
        how = self.rng.choice(["click an item", "Down Return", "Down KP_Enter", "mnemonic", "Escape",
                               "click elsewhere", "leave it open"])
        # All the step could need, drawn before it looks at the screen: the item's place, and the
        # wobble and pauses of the click on it, made only if a menu shows.
        across, down = self.rng.random(), self.rng.random()
        item_hand = random.Random(self.rng.getrandbits(64))
        # With a menu open, the right click first closes it; a new one may follow or not: none is awaited.
        expected = not open_popup(self.program) and any(inside(point, box) for box in WITH_MENU)
        self.hand.glide(point, name)
        self.log.add("hand", f"right click on {name}")
        self.hand.button(3)
        menu = self.wait_until(lambda: open_popup(self.program), MENU_SECONDS if expected else 0)
        self.log.add("seen", f"a menu {'shown' if menu else 'not shown'}"
                             + ("" if menu or not expected else f" in {MENU_SECONDS} s"))
        self.log.add("hand", f"menu: {how}")
        if how == "click an item" and menu:
            try:
                geometry = menu.get_geometry()
                origin = self.program.window.translate_coords(menu, 0, 0)
            except Xlib.error.BadWindow:
                self.log.add("seen", "the menu closed before the hand reached it")
                return
            item = (origin.x + 4 + int(across * (geometry.width - 8)),
                    origin.y + 4 + int(down * (geometry.height - 8)))
            self.hand.glide(item, "a menu item", item_hand)
            self.hand.button(1, rng=item_hand)
        elif how.startswith("Down"):
            self.hand.keys(*how.split())
        elif how == "mnemonic":
            self.hand.keys("c")
        elif how == "Escape":
            self.hand.keys("Escape")
        elif how == "click elsewhere":
            self.click()

    def wait_until(self, condition, seconds):
        """Polls condition until it holds or seconds pass, the reader asking meanwhile; its last value."""
        deadline = time.monotonic() + seconds
        while not (value := condition()) and time.monotonic() < deadline:
            self.pause(0.02)
        return value

    def drag(self):
        name, point = self.target(SELECTABLE)
        self.hand.glide(point, name)
        self.log.add("hand", f"drag from {name}")
        self.hand.fake(X.ButtonPress, 1)
        try:
            across = self.rng.random() < 0.2
            x, y, width, height = WIDGETS[self.rng.choice(list(WIDGETS))] if across else WIDGETS[name]
            self.hand.glide((x + self.rng.randrange(-4, width + 4), y + self.rng.randrange(height)), "drag end")
        finally:
            self.hand.fake(X.ButtonRelease, 1)

    def wheel(self):
        name, point = self.target()
        self.hand.glide(point, name)
        notches = self.rng.randint(1, 6)
        button = self.rng.choice([4, 5])
        self.log.add("hand", f"wheel {'up' if button == 4 else 'down'} {notches} over {name}")
        for _ in range(notches):
            self.hand.button(button)

    def press_keys(self):
        self.hand.keys(*self.rng.choices(KEYS, k=self.rng.randint(1, 6)))

    def type_into_field(self):
        self.hand.glide(self.hand.point_in("spin text"), "spin text")
        self.log.add("hand", "click in the spin field, select all")
        self.hand.button(1, self.rng.choice([1, 3]))
        self.hand.keys("Ctrl+a")
        self.hand.type(self.rng.choice(TYPED))
        self.pause(self.rng.uniform(0.2, 1.0))  # the reader gets to ask about the new text
        self.hand.keys(*self.rng.choices(["Return", "KP_Enter", "Tab", "Escape", "Up", "Down", "BackSpace"],
                                         k=self.rng.randint(0, 2)))

    def minimize_and_restore(self):
        self.hand.iconify()
        self.pause(self.rng.uniform(0.2, 1.0))
        self.log.add("seen", "the window is " + ("minimized" if self.hand.minimized() else "still shown"))
        if self.rng.random() < 0.5:  # the hand goes on while the window is away
            self.press_keys()
            self.glide()
        self.hand.restore()
        back = self.wait_until(lambda: not self.hand.minimized(), 5)
        self.log.add("seen", "the window is " + ("back" if back else "still minimized after 5 s"))

    def leave_and_return(self):
        outside = self.rng.choice(OUTSIDE)
        self.hand.glide(outside, "outside the window")
        self.pause(self.rng.uniform(0.05, 0.3))
        self.glide()

    def settle(self):
        """Back to a known state: no menu open, the window shown."""
        for _ in range(3):  # Escape closes a submenu first
            shown = len(open_popups(self.program))
            if not shown:
                break
            self.hand.keys("Escape")
            self.wait_until(lambda: len(open_popups(self.program)) < shown, 2)
        if open_popup(self.program):
            self.hand.glide(NEUTRAL, "a free spot")
            self.hand.button(1)
            self.wait_until(lambda: not open_popup(self.program), 2)
        if open_popup(self.program):
            raise Failure("a menu stays open after Escape and a click elsewhere")
        if self.hand.minimized():
            self.hand.restore()
            deadline = time.monotonic() + 5
            while self.hand.minimized():
                if time.monotonic() > deadline:
                    raise Failure("the window does not come back from being minimized")
                self.pause(0.1)
        self.pause(0.3)


def walk(accessible):
    yield accessible
    for child in accessible:
        if child is not None:
            yield from walk(child)


def has_text(accessible):
    try:
        accessible.queryText()
        return True
    except NotImplementedError:
        return False


def describe(accessible):
    return f"{accessible.getRoleName()} '{accessible.name or accessible.description}'"


def is_timeout(error):
    message = error.message.lower()
    return "did not receive a reply" in message or "timeout" in message or "timed out" in message


def wait_for_exit(program):
    try:
        program.process.wait(timeout=2)
    except subprocess.TimeoutExpired:
        pass
    check_alive(program)


def main_thread_times(pid):
    """Nanoseconds the program's main thread has run, and waited to run, since it started."""
    try:
        with open(f"/proc/{pid}/task/{pid}/schedstat") as schedstat:
            ran, waited, _ = schedstat.read().split()
        return int(ran), int(waited)
    except (OSError, ValueError):
        return 0, 0  # gone, or a kernel without the counts: no wait for a CPU to excuse a silence


def cpu_use(pid):
    """How busy the program is: an endless loop, or waiting for something that never comes."""
    def ticks():
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    try:
        before = ticks()
        time.sleep(1)
        share = (ticks() - before) / os.sysconf("SC_CLK_TCK")
    except (OSError, ValueError):
        return "its CPU use is unknown"
    return f"it uses {share:.0%} of a CPU ({'busy: an endless loop?' if share > 0.2 else 'idle: waiting?'})"


def open_popups(program):
    """The program's menus on the screen, as the X server knows them."""
    pid = program.x.intern_atom("_NET_WM_PID")
    popups = []
    for window in program.x.screen().root.query_tree().children:
        try:
            attributes = window.get_attributes()
            if attributes.override_redirect and attributes.map_state == X.IsViewable:
                owner = window.get_full_property(pid, Xatom.CARDINAL)
                if owner and owner.value[0] == program.process.pid:
                    popups.append(window)
        except Xlib.error.BadWindow:  # gone since the list was read: a menu that closed
            continue
    return popups


def open_popup(program):
    popups = open_popups(program)
    return popups[0] if popups else None


stderr_file = None


def check_alive(program):
    code = program.process.poll()
    if code is not None:
        how = f"signal {signal.Signals(-code).name}" if code < 0 else f"exit code {code}"
        raise Failure(f"the program died ({how})")


def sanitizer_lines():
    with open(stderr_file.name, errors="replace") as err:
        return [line.rstrip() for line in err if any(word in line for word in SANITIZER_WORDS)]


def find(program, predicate, what):
    found = pyatspi.findDescendant(program.app, predicate)
    if found is None:
        raise Failure(f"no accessible {what}")
    return found


def check_pick(storm):
    """START and STOP, pressed as a screen reader does, add exactly one line to the history."""
    program = storm.program
    lines = [find(program, lambda a, row=row: a.description == history_description(row), f"history line {row}")
             for row in range(1, len(design.HISTORY_LINES) + 1)]
    before = [program.text_of(line) for line in lines]
    radios = {kind: find(program, lambda a, kind=kind: a.name == kind and a.getRole() == pyatspi.ROLE_RADIO_BUTTON,
                         kind) for kind in list(PATTERNS) + [NO_REPEATS]}
    checked = [kind for kind in PATTERNS if radios[kind].getState().contains(pyatspi.STATE_CHECKED)]
    if len(checked) != 1:
        raise Failure(f"checked kinds: {checked}")
    kind = checked[0]
    distinct = radios[NO_REPEATS].getState().contains(pyatspi.STATE_CHECKED)
    maximum = find(program, lambda a: a.getRole() == pyatspi.ROLE_SPIN_BUTTON, "spin field").queryValue().currentValue

    slots = [find(program, lambda a, name=name: a.name == name and a.getRole() == pyatspi.ROLE_LABEL, name)
             for name in SLOT_NAMES]
    shown = [program.text_of(slot) for slot in slots]

    storm.log.add("check", f"START, STOP as {kind}; history {before}")
    find(program, lambda a: a.name == START and a.getRole() == pyatspi.ROLE_PUSH_BUTTON, START) \
        .queryAction().doAction(0)
    # STOP picks the last tick's draws: before any tick with this maximum, those of an earlier one,
    # which may exceed it. One tick draws all three anew; the slots' move shows one ran.
    if not storm.wait_until(lambda: [program.text_of(slot) for slot in slots] != shown, START_SECONDS):
        raise Failure(f"the slots did not move in {START_SECONDS} s after START: {shown}")
    find(program, lambda a: a.name == STOP and a.getRole() == pyatspi.ROLE_PUSH_BUTTON, STOP) \
        .queryAction().doAction(0)
    deadline = time.monotonic() + 10
    while (after := [program.text_of(line) for line in lines]) == before:
        if time.monotonic() > deadline:
            raise Failure(f"no new history line 10 s after START and STOP: {before}")
        storm.pause(0.05)
    storm.pause(0.3)
    after = [program.text_of(line) for line in lines]
    storm.log.add("check", f"history {after}")

    pattern, ascending = PATTERNS[kind]
    match = re.match(pattern, after[0])
    if not match:
        raise Failure(f"new history line {after[0]!r} is not a {kind} pick")
    numbers = [int(n) for n in match.groups()]
    if not all(1 <= n <= maximum for n in numbers) or (distinct and len(set(numbers)) < len(numbers)) \
            or (ascending and numbers != sorted(numbers)):
        raise Failure(f"pick {numbers} for {kind}, maximum {maximum:g}, {NO_REPEATS if distinct else REPEATS}")
    if after[1:] != before[:-1]:
        raise Failure(f"history moved wrongly: before {before}, after {after}")


def replay_command(seed, seconds):
    sanitizer_env = [f"{name}={shlex.quote(os.environ[name])}" for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS")
                     if name in os.environ]
    script = os.path.abspath(__file__)
    return " ".join(sanitizer_env + [f"YOMISUKE_HANDS_SEED={seed}", f"YOMISUKE_HANDS_SECONDS={seconds:g}",
                                     'xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session --',
                                     "/usr/bin/python3", shlex.quote(script)]
                    + [shlex.quote(argument) for argument in sys.argv[1:]])


def stderr_excerpt():
    """The first sanitizer report with its stack, or else the last lines."""
    with open(stderr_file.name, errors="replace") as err:
        lines = err.read().splitlines()
    first = next((i for i, line in enumerate(lines) if any(word in line for word in SANITIZER_WORDS)), None)
    return lines[first:first + 16] if first is not None else lines[-6:]


def report(message, seed, seconds, log):
    print(f"FAIL after {time.monotonic() - log.start:.1f} s: {message}", flush=True)
    excerpt = stderr_excerpt()
    if excerpt:
        print("the program's stderr:\n  " + "\n  ".join(excerpt))
    print(f"its whole stderr: {stderr_file.name}")
    print(f"seed {seed}; replay with:\n  {replay_command(seed, seconds)}")
    print(f"the last {len(log.lines)} events (all in {log.path}):")
    print("\n".join(log.lines), flush=True)


def storm_and_check(program, manager, seed, seconds, log, watchdog, full_width_keys):
    storm = Storm(program, manager is not None, seed, log, full_width_keys)
    storm.run(seconds, watchdog)
    storm.settle()
    watchdog.step()
    check_pick(storm)
    check_alive(program)
    reported = sanitizer_lines()
    if reported:
        raise Failure(f"the program reported errors on stderr: {reported[0]}")


def main():
    global stderr_file
    binary = sys.argv[1]
    manager_name = sys.argv[2] if len(sys.argv) > 2 else None
    seed = int(os.environ.get("YOMISUKE_HANDS_SEED") or random.SystemRandom().randrange(2 ** 32))
    seconds = float(os.environ.get("YOMISUKE_HANDS_SECONDS") or DEFAULT_SECONDS)
    print(f"hand storm: seed {seed} (YOMISUKE_HANDS_SEED={seed} replays it), {seconds:g} s, "
          f"{manager_name or 'no window manager'}", flush=True)

    Atspi.set_timeout(REPLY_SECONDS * 1000, REPLY_SECONDS * 1000)
    stderr_file = tempfile.NamedTemporaryFile(prefix="hand_storm-stderr-", suffix=".txt", delete=False)
    full_width_keys = FullWidthKeys()  # before any client reads the keyboard map
    manager = start_window_manager(manager_name) if manager_name else None
    program = Program(binary, stderr=stderr_file)
    log = EventLog()

    def stalled(why):
        report(f"{why}; the program {'is alive' if program.process.poll() is None else 'died'}; "
               f"{cpu_use(program.process.pid)}", seed, seconds, log)
        program.process.kill()

    passed = False
    try:
        storm_and_check(program, manager, seed, seconds, log, Watchdog(stalled), full_width_keys)
        passed = True
    except Failure as failure:
        report(str(failure), seed, seconds, log)
    except GLib.GError as error:
        try:
            wait_for_exit(program)
            report(f"an accessibility call failed: {error.message}", seed, seconds, log)
        except Failure as died:
            report(f"{died}: {error.message}", seed, seconds, log)
    except Exception:
        report(f"the storm itself broke:\n{traceback.format_exc()}", seed, seconds, log)
    finally:
        if program.process.poll() is None:
            program.process.kill()
        if manager:
            manager.terminate()
    counts = log.counts
    print(f"hand storm: {'passed' if passed else 'failed'}: {counts['action']} actions, {counts['x event']} input "
          f"events, {counts['reader']} questions from the reader, {counts['heard']} events it heard, "
          f"{counts['slow']} slow or missing answers (the slowest answer took {log.slowest:.2f} s), "
          f"in {time.monotonic() - log.start:.1f} s", flush=True)
    if passed:
        os.remove(log.path)
        os.remove(stderr_file.name)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
