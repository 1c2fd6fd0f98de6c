#!/usr/bin/python3
"""Types into the maximum field through a real Japanese input method, fcitx5
with Mozc, and reads the field through the accessibility bus: the heart of
scripts/input-method-check, which says what it checks.

Run it with HOME a throwaway directory (fcitx5 and Mozc keep their settings
there, XDG_CONFIG_HOME=$HOME/config) under
`xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session --`:
    input_method.py BINARY [SHOTS]
SHOTS, a directory, receives the screen while each case composes, as PNGs.
Mozc's server refuses to run as root.
"""
import os
import re
import subprocess
import sys
import threading
import time
from typing import NamedTuple, Optional

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the module below

import pyatspi

import form_design as design
from yomisuke_e2e import (FIELD_AT, PATTERNS, SLOT_NAMES, START, STOP, Program, history_description, kind_named,
                          settle, wait_for, xdotool)

binary = sys.argv[1]
shots = sys.argv[2] if len(sys.argv) > 2 else ""
home = os.environ["HOME"]
KEYSYMS = {"Return": 65293, "Escape": 65307}
LOWEST, HIGHEST = design.MAXIMUM_RANGE.minimum, design.MAXIMUM_RANGE.maximum
NO_REPEATS = design.spoken(design.NO_REPEATS)


class Case(NamedTuple):
    start: int               # the field's value before: never what a fault would leave
    select_all: bool         # the old text selected, else the caret at its end
    typed: str               # the keys, in Mozc's hiragana mode
    composed: str            # what Mozc must show: full-width, never the ASCII typed
    finish: str              # "Return" commits, "Escape" cancels, "click" moves the focus to なし
    committed: Optional[list]  # fcitx5's commits; None when its Qt module commits by itself
    text: str                # the field's text once the input method is done
    selection: Optional[str]  # "all", "end" (no selection, caret at the end) or None: not asked
    left: str                # the field's text once the focus has left it


CASES = [
    Case(18, True, "99", "９９", "Return", ["９９"], "99", "end", "99"),
    # Taken as typed, corrected as the focus leaves: a refusal would leave 50.
    Case(50, True, "100", "１００", "Return", ["１００"], "100", "end", "99"),
    # Refused: a field that took the kana would read 3 once the focus left.
    Case(42, True, "ab", "あｂ", "Return", ["あｂ"], "42", "all", "42"),
    Case(57, False, "ab", "あｂ", "Return", ["あｂ"], "57", "end", "57"),
    # Cancelled: taking the preedit would read 99, dropping the old text 3.
    Case(27, True, "99", "９９", "Escape", [], "27", "all", "27"),
    # The focus moving while composing: Qt has the input method commit what it
    # shows first. (Mozc keeps Tab while composing, for its predictions: a
    # click moves the focus then.)
    Case(18, True, "99", "９９", "click", None, "99", None, "99"),
]
# STOP pressed while 「９９」 is composed over a selected 18: the pick is drawn
# up to 18, the last maximum committed, not up to the 3 an empty field reads.
STOP_START, STOP_RUNS = 18, 3


def changed(probe, before, timeout=5.0):
    """probe() once it differs from before, or before after timeout."""
    end = time.monotonic() + timeout
    while (value := probe()) == before and time.monotonic() < end:
        time.sleep(0.02)
    return value


def clamp(text):
    return min(HIGHEST, max(LOWEST, int(text))) if text.isdigit() else LOWEST


def configure():
    # Mozc in the only group, and switched on in every input context from the start.
    os.makedirs(f"{home}/config/fcitx5")
    os.makedirs(f"{home}/config/mozc")
    with open(f"{home}/config/fcitx5/profile", "w") as f:
        f.write("[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=mozc\n\n"
                "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
                "[Groups/0/Items/1]\nName=mozc\nLayout=\n\n"
                "[GroupOrder]\n0=Default\n")
    with open(f"{home}/config/fcitx5/config", "w") as f:
        f.write("[Behavior]\nActiveByDefault=True\n")


class Bus:
    """What fcitx5 and its input contexts say on the session bus, as dbus-monitor prints it."""
    HEADER = re.compile(r"^(method call|signal|method return|error) time=\S+ sender=(\S+) -> "
                        r"destination=(\S+) serial=(\d+)(?: reply_serial=(\d+))?"
                        r"(?: path=[^;]*; interface=[^;]*; member=(\S+))?")
    # The calls a Qt client makes as it takes fcitx5's preedit or commit: the
    # cursor moves, or the text changes.
    ANSWERS = {"SetCursorRect", "SetCursorRectV2", "SetSurroundingText", "SetSurroundingTextPosition"}

    def __init__(self):
        self.messages = []
        self.lock = threading.Lock()
        self.process = subprocess.Popen(
            ["dbus-monitor", "--session", "interface='org.fcitx.Fcitx.InputContext1'",
             "type='method_return'"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        current = None
        for line in self.process.stdout:
            header = self.HEADER.match(line)
            if header:
                kind, sender, destination, serial, reply, member = header.groups()
                current = dict(kind=kind, sender=sender, destination=destination, serial=serial,
                               reply=reply, member=member, args=[])
                with self.lock:
                    self.messages.append(current)
            elif current is not None:
                arg = re.match(r'\s*(string|boolean|uint32|int32) "?(.*?)"?$', line)
                if arg:
                    with self.lock:
                        current["args"].append(arg.group(2))

    def mark(self):
        with self.lock:
            return len(self.messages)

    def since(self, mark):
        with self.lock:
            return [dict(m, args=list(m["args"])) for m in self.messages[mark:]]

    def preedit(self, mark):
        shown = [m["args"][:-1:2] for m in self.since(mark) if m["member"] == "UpdateFormattedPreedit"]
        return "".join(shown[-1]) if shown else None

    def commits(self, mark):
        return [m["args"][0] for m in self.since(mark) if m["member"] == "CommitString" and m["args"]]

    def taken(self, mark):
        """Whether the program has taken fcitx5's last preedit or commit since mark: a
        call of its own came after it. Qt's fcitx5 module hands the program the event,
        then reports the moved cursor or the changed text, all in one go."""
        messages = self.since(mark)
        last = max((i for i, m in enumerate(messages) if m["kind"] == "signal"
                    and m["member"] in ("UpdateFormattedPreedit", "CommitString")), default=None)
        return last is not None and any(m["kind"] == "method call" and m["member"] in self.ANSWERS
                                        for m in messages[last + 1:])

    def key_handled(self, mark, keyval):
        """Whether the input method kept the key pressed after mark (None: no answer yet)."""
        messages = self.since(mark)
        for call in messages:
            if call["member"] == "ProcessKeyEvent" and call["args"][:1] == [str(keyval)] \
                    and call["args"][3:4] == ["false"]:
                for answer in messages:
                    if answer["kind"] == "method return" and answer["reply"] == call["serial"] \
                            and answer["destination"] == call["sender"] and answer["args"]:
                        return answer["args"][0] == "true"
        return None

    def close(self):
        self.process.terminate()


def current_im():
    return subprocess.run(["fcitx5-remote", "-n"], capture_output=True, text=True).stdout.strip()


class InputMethodProgram(Program):
    """The program with fcitx5 as its input method, and its maximum field."""

    def __init__(self, log):
        super().__init__(binary, env={"QT_IM_MODULE": "fcitx", "XMODIFIERS": "@im=fcitx"},
                         stdout=log, stderr=log, timeout=20.0)
        self.field()  # there from the start, or the check ends here

    def accessible(self, predicate, what):
        found = pyatspi.findDescendant(self.app, predicate)
        if found is None:
            raise SystemExit(f"input-method-check: no {what} in the window")
        return found

    def text(self):
        self.alive()
        return self.text_of(self.field())

    def value(self):
        self.alive()
        return int(self.field().queryValue().currentValue)

    def state(self):
        """The field's text, value, selection (None or its offsets) and caret."""
        self.alive()
        text = self.field().queryText()
        selection = tuple(text.getSelection(0)) if text.getNSelections() else None
        return text.getText(0, -1), self.value(), selection, text.caretOffset

    def set_value(self, value):
        # Through the accessibility bus: a value the field takes as set, with no
        # input method involved.
        self.field().queryValue().currentValue = value
        wait_for(f"the field to read {value}", lambda: self.text() == str(value) and self.value() == value,
                 timeout=10.0)

    def choose(self, name):
        button = self.named(name, pyatspi.ROLE_RADIO_BUTTON)
        button.queryAction().doAction(0)
        wait_for(f"{name} checked", lambda: button.getState().contains(pyatspi.STATE_CHECKED), timeout=10.0)

    def close(self):
        """Closes the window as a window manager would; the exit code, or None when it had to be killed."""
        super().close()
        try:
            return self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None


def shown(text):
    return f"「{text}」" if text else "nothing"


def shown_all(commits):
    return " ".join(map(shown, commits)) or "nothing"


def expected_state(text, selection):
    """The state() the field should settle to; None where it is not asked."""
    if selection == "all":
        return text, clamp(text), (0, len(text)), None
    if selection == "end":
        return text, clamp(text), None, len(text)
    return text, clamp(text), None, None


def matches(state, expected):
    return all(want is None or got == want for got, want in zip(state, expected))


def described(state):
    text, value, selection, caret = state
    where = f"{selection[0]}-{selection[1]} selected" if selection else f"caret {caret}"
    return f"\"{text}\" (value {value}, {where})"


def begin(program, case_start, select_all, problems):
    """Sets the field, clicks into it and selects all or goes to the end: Mozc's
    input method name once it is on."""
    program.set_value(case_start)
    program.click_at(*FIELD_AT)
    wait_for("the field's focus", program.focused, timeout=5.0)
    im = wait_for("fcitx5 to bring up Mozc", lambda: current_im() == "mozc" and "mozc", timeout=30.0)
    xdotool("key", "ctrl+a" if select_all else "End")
    ready = expected_state(str(case_start), "all" if select_all else "end")
    state = settle(program.state, ready, same=matches)
    if not matches(state, ready):
        problems.append(f"before composing the field read {described(state)}")
    return im


def compose(program, bus, typed, composed, problems, name):
    """Types typed and waits for Mozc's preedit and for the field to take it."""
    mark = bus.mark()
    xdotool("key", "--delay", "60", *typed)
    preedit = settle(lambda: bus.preedit(mark), composed, timeout=5.0)
    if preedit != composed:
        problems.append(f"composed {shown(preedit)}, not {shown(composed)}")
    elif settle(lambda: bus.taken(mark), True, timeout=5.0) is not True:
        problems.append("the field did not take the preedit")
    if shots:  # what the field shows as it composes, for a person to look at
        subprocess.run(["import", "-window", "root", f"{shots}/composing-{name}.png"], check=True)
    return preedit


def finish_key(program, bus, key, problems):
    """Presses Return or Escape, which Mozc must keep while it composes: fcitx5's commits."""
    mark = bus.mark()
    xdotool("key", key)
    kept = settle(lambda: bus.key_handled(mark, KEYSYMS[key]), True, timeout=5.0)
    if kept is not True:
        problems.append(f"{key} reached the field" if kept is False else f"no answer to {key}")
    settle(lambda: bus.taken(mark), True, timeout=5.0)
    return bus.commits(mark)


def leave(program, left, problems):
    """Moves the focus on with Tab (unless it has gone) and checks what the field then reads."""
    if program.focused():
        xdotool("key", "Tab")
        wait_for("the focus to leave the field", lambda: not program.focused(), timeout=5.0)
    wanted = expected_state(left, None)
    state = settle(program.state, wanted, same=matches)
    if not matches(state, wanted):
        problems.append(f"field {described(state)} once left, expected \"{left}\" (value {clamp(left)})")
    return state


def run_case(program, bus, number, case):
    problems = []
    im = begin(program, case.start, case.select_all, problems)
    preedit = compose(program, bus, case.typed, case.composed, problems, f"{number}-{case.typed}")
    committed = None
    if case.finish == "click":
        radio = program.named(NO_REPEATS, pyatspi.ROLE_RADIO_BUTTON)
        box = radio.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")
        wait_for("the focus to leave the field", lambda: not program.focused(), timeout=5.0)
    else:
        committed = finish_key(program, bus, case.finish, problems)
        if committed != case.committed:
            problems.append(f"committed {shown_all(committed)}, expected {shown_all(case.committed)}")
    wanted = expected_state(case.text, case.selection)
    after = settle(program.state, wanted, same=matches)
    if not matches(after, wanted):
        problems.append(f"field {described(after)} after {case.finish}, expected \"{case.text}\"")
    left = leave(program, case.left, problems)
    if im != "mozc":
        problems.append(f"input method {im or 'none'}")
    selection = "selected" if case.select_all else "caret at the end"
    commit = "" if committed is None else f", committed {shown_all(committed)}"
    print(f"\"{case.typed}\" over \"{case.start}\" ({selection}), then {case.finish}: preedit "
          f"{shown(preedit)}{commit}; field {described(after)}, \"{left[0]}\" once left: "
          + ("PASS" if not problems else "FAIL (" + "; ".join(problems) + ")"), flush=True)
    return not problems


PICK_KIND = kind_named("ThreeInOrder")
PICK = re.compile(PATTERNS[PICK_KIND][0])


def run_stop_case(program, bus, run, line, slot):
    """START, 「９９」 composed over the selected maximum, STOP from the accessibility
    bus (the focus stays in the field), then Return: the pick, or None."""
    problems = []
    begin(program, STOP_START, True, problems)
    before_start = Program.text_of(slot)
    program.press(START)
    if changed(lambda: Program.text_of(slot), before_start) == before_start:
        problems.append("the slots did not spin after START")
    mark = bus.mark()
    compose(program, bus, "99", "９９", problems, f"stop-{run}")
    composing = program.value()
    if composing != STOP_START:
        problems.append(f"value {composing} while composing, expected {STOP_START}")
    before_stop = Program.text_of(line)
    program.press(STOP)
    pick_line = changed(lambda: Program.text_of(line), before_stop)
    pick = None
    match = PICK.match(pick_line)
    if pick_line == before_stop:
        problems.append("STOP added no pick")
    elif not match:
        problems.append(f"the newest pick reads \"{pick_line}\", not a {PICK_KIND} pick")
    else:
        pick = [int(n) for n in match.groups()]
        if not all(1 <= n <= STOP_START for n in pick) or len(set(pick)) != 3:
            problems.append(f"pick {pick_line} is not three different numbers from 1 to {STOP_START}")
    after_stop = program.value()
    if after_stop != STOP_START:
        problems.append(f"value {after_stop} after STOP, expected {STOP_START}")
    if bus.commits(mark) or bus.preedit(mark) != "９９" or not program.focused():
        problems.append("the composition did not stay open through STOP")
    committed = finish_key(program, bus, "Return", problems)
    if committed != ["９９"]:
        problems.append(f"committed {shown_all(committed)}, expected 「９９」")
    wanted = expected_state("99", "end")
    after = settle(program.state, wanted, same=matches)
    if not matches(after, wanted):
        problems.append(f"field {described(after)} after Return, expected \"99\"")
    leave(program, "99", problems)
    print(f"START, 「９９」 over \"{STOP_START}\" (selected), STOP ({run} of {STOP_RUNS}), then Return: "
          f"value {composing} while composing, pick \"{pick_line}\", value {after_stop} after STOP; "
          f"committed {shown_all(committed)}, field {described(after)}: "
          + ("PASS" if not problems else "FAIL (" + "; ".join(problems) + ")"), flush=True)
    return not problems, pick


def stop_mozc_server():
    """Ends the Mozc server this session started: it outlives fcitx5 otherwise."""
    mine = f"XDG_CONFIG_HOME={home}/config".encode()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm") as comm, open(f"/proc/{pid}/environ", "rb") as environ:
                if comm.read().strip() == "mozc_server" and mine in environ.read().split(b"\0"):
                    os.kill(int(pid), 15)
        except OSError:  # another user's process, or one that just ended
            continue


def main():
    configure()
    logs = f"{home}/logs"
    os.makedirs(logs)
    bus = Bus()
    fcitx_log = open(f"{logs}/fcitx5.log", "w")
    fcitx = subprocess.Popen(["fcitx5", "--disable=wayland,waylandim"], stdout=fcitx_log, stderr=fcitx_log)
    try:
        wait_for("fcitx5 on the session bus", lambda: fcitx.poll() is None and subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", "string:org.fcitx.Fcitx5"],
            capture_output=True, text=True).stdout.rstrip().endswith("true"), timeout=20.0)
        version = subprocess.run(["fcitx5", "--version"], capture_output=True, text=True).stdout.strip()
        print(f"fcitx5 {version} with Mozc; program {binary}", flush=True)
        program_log = open(f"{logs}/program.log", "w")
        program = InputMethodProgram(program_log)
        results = []
        try:
            for number, case in enumerate(CASES, 1):
                results.append(run_case(program, bus, number, case))
            program.choose(PICK_KIND)
            if not program.named(NO_REPEATS, pyatspi.ROLE_RADIO_BUTTON).getState().contains(pyatspi.STATE_CHECKED):
                raise SystemExit(f"input-method-check: {NO_REPEATS} is not checked")
            line = program.accessible(lambda a: a.description == history_description(1), f"'{history_description(1)}'")
            slot = program.accessible(lambda a: a.name == SLOT_NAMES[0], f"'{SLOT_NAMES[0]}'")
            picks = []
            for run in range(1, STOP_RUNS + 1):
                passed, pick = run_stop_case(program, bus, run, line, slot)
                results.append(passed)
                picks.append(pick)
            # Three different numbers up to 3 are always 1, 2 and 3; up to 18, that
            # many times running is a chance in a billion.
            high = [pick for pick in picks if pick and max(pick) > LOWEST]
            results.append(bool(high))
            print(f"picks {picks}: {'some' if high else 'none'} above {LOWEST}: "
                  + ("PASS" if high else f"FAIL (drawn up to {LOWEST}, not {STOP_START})"), flush=True)
        finally:
            exit_code = program.close()
        program_log.close()
        with open(f"{logs}/program.log", errors="replace") as log:
            reports = [line.rstrip() for line in log
                       if "Sanitizer" in line or "runtime error" in line]
        for line in reports[:10]:
            print(f"program: {line}")
        if exit_code != 0:
            print(f"program: {'did not close' if exit_code is None else f'exit code {exit_code}'} "
                  "when its window was closed: FAIL")
        failed = results.count(False) + (1 if reports or exit_code != 0 else 0)
        print(f"{results.count(True)} passed, {failed} failed", flush=True)
        return 1 if failed else 0
    except SystemExit:
        with open(f"{logs}/fcitx5.log", errors="replace") as log:
            tail = log.readlines()[-15:]
        print("fcitx5's log ends:\n" + "".join("  " + line for line in tail), file=sys.stderr)
        raise
    finally:
        fcitx.terminate()
        try:
            fcitx.wait(5)
        except subprocess.TimeoutExpired:
            fcitx.kill()
        stop_mozc_server()
        bus.close()


if __name__ == "__main__":
    sys.exit(main())
