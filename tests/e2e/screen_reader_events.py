#!/usr/bin/python3
"""What a screen reader hears from the real program, through AT-SPI.

Run it under `xvfb-run -s "-screen 0 1024x768x24" dbus-run-session --`:
    screen_reader_events.py BINARY
"""
import re
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the modules below

import pyatspi
from gi.repository import GLib
from Xlib import X

from yomisuke_e2e import PATTERNS, SLOT_NAMES, SLOTS_BOX, START, STOP, Checker, Program

SPIN_SECONDS = 3.0
# The program sends none while the slots spin. A slot or hidden last draw
# whose label reports each new text sends 450 to 700 a second, all six
# together 1,400 to 3,800.
EVENTS_PER_SECOND_LIMIT = 20
# About 30 frames a second show while the slots spin; a stuck window shows one.
LEAST_FRAMES_SEEN = 10


class Listener:
    """Every accessibility event, with the time it arrived, as a screen reader receives it."""

    def __init__(self):
        self.events = []
        pyatspi.Registry.registerEventListener(self._record, "object", "window", "focus")

    def _record(self, event):
        data = event.any_data if isinstance(event.any_data, str) else None
        self.events.append((time.monotonic(), event.type, event.source, event.detail1, data))

    def since(self, start, end=float("inf")):
        return [e for e in self.events if start <= e[0] < end]


def pump(seconds):
    """Lets events arrive for a while: AT-SPI delivers them from the main loop."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.002)


def describe(source):
    try:
        return f"{source.getRoleName()} '{source.name}'"
    except Exception as error:  # the object may be gone
        return f"<{error}>"


def is_hidden(source):
    try:
        return not source.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def slots_on_screen(program):
    """The pixels of the three slots, as the X server shows them."""
    return bytes(program.window.get_image(*SLOTS_BOX, X.ZPixmap, 0xFFFFFFFF).data)


def check_quiet_spin(program, listener):
    """While the slots spin on the screen and in their texts, no more than a
    trickle of events, and none from hidden labels."""
    # Looked up once: a slot without its name must not end the run before
    # the count below is checked.
    slot1 = program.named(SLOT_NAMES[0], pyatspi.ROLE_LABEL)
    program.press(START)
    pump(0.3)
    start = time.monotonic()
    frames, texts = set(), set()
    while time.monotonic() < start + SPIN_SECONDS:
        frames.add(slots_on_screen(program))
        if slot1 is not None:
            texts.add(program.text_of(slot1))
        pump(0.1)
    spin = listener.since(start, start + SPIN_SECONDS)
    # A busy machine looks fewer times: the slots still spin, so look on.
    deadline = time.monotonic() + 15
    while len(frames) < LEAST_FRAMES_SEEN and time.monotonic() < deadline:
        frames.add(slots_on_screen(program))
        pump(0.05)

    per_second = len(spin) / SPIN_SECONDS
    print(f"accessibility events while spinning: {per_second:.1f}/s ({len(spin)} in {SPIN_SECONDS:g} s); "
          f"{len(frames)} different frames of the slots seen")
    program.check(per_second < EVENTS_PER_SECOND_LIMIT, f"{per_second:.0f} events a second while spinning")
    program.check(len(frames) >= LEAST_FRAMES_SEEN,
                  f"the slots showed only {len(frames)} different frames while spinning")
    program.check(len(texts) > 5, f"slot 1 read only as {sorted(texts)} while spinning")
    hidden = {describe(e[2]) for e in spin if is_hidden(e[2])}
    program.check(not hidden, f"events from hidden objects while spinning: {sorted(hidden)}")
    program.stop()


def check_spoken_picks(program, listener):
    """Each STOP shows one notification, whose name is the new history line as a
    voice should read it: "－" as a pause ("、"), the line itself as shown."""
    for kind, (pattern, _) in PATTERNS.items():
        program.press(kind)
        slots_before = [program.slot(p) for p in (1, 2, 3)]
        program.press(START)
        pump(0.2)
        start = time.monotonic()
        program.named(STOP, pyatspi.ROLE_PUSH_BUTTON).queryAction().doAction(0)

        def notifications():
            return [e for e in listener.since(start)
                    if e[1] == "object:state-changed:showing" and e[3] == 1
                    and e[2].getRole() == pyatspi.ROLE_NOTIFICATION]
        end = time.monotonic() + 10
        while not notifications() and time.monotonic() < end:
            pump(0.05)
        pump(0.3)  # time for a second one, which must not come
        after = listener.since(start)
        shown = notifications()
        line = program.history(1)
        program.check(re.match(pattern, line) is not None, f"{kind}: history line {line!r}")
        program.check(len(shown) == 1, f"{kind}: {len(shown)} notifications shown after STOP")
        if shown:
            spoken = shown[0][2].name
            delay = shown[0][0] - start
            print(f"{kind}: notification {spoken!r} {delay:.2f} s after STOP")
            program.check(spoken == line.replace("－", "、"),
                          f"{kind}: notification {spoken!r}, history line {line!r}")
        program.check(not any(is_hidden(e[2]) and e[2].getRole() == pyatspi.ROLE_LABEL for e in after),
                      f"{kind}: events from hidden labels after STOP")

        # Listeners that follow the slots hear each final number once, not the spin;
        # a slot a two-place kind leaves empty reports its number taken away, and
        # a slot that kept its number says nothing.
        for place, before in zip((1, 2, 3), slots_before):
            final = program.slot(place)
            changes = [e for e in after if e[1].startswith("object:text-changed:")
                       and e[2].name == SLOT_NAMES[place - 1]]
            inserted = [e[4] for e in changes if e[1].startswith("object:text-changed:insert")]
            deleted = [e[4] for e in changes if e[1].startswith("object:text-changed:delete")]
            program.check(all(text == final for text in inserted),
                          f"{kind}: slot {place} {final!r} reported as {inserted}")
            if final == before:
                program.check(not changes, f"{kind}: slot {place} kept {final!r} but reported "
                              f"{[e[1] for e in changes]}")
            elif final:
                program.check(inserted, f"{kind}: slot {place} did not report {final!r}")
            else:
                program.check(deleted == [before],
                              f"{kind}: slot {place} emptied, deleted: {deleted}")


def main():
    check = Checker()
    program = Program(sys.argv[1], check)
    listener = Listener()
    try:
        check_quiet_spin(program, listener)
        check_spoken_picks(program, listener)
    finally:
        program.process.kill()
    return check.verdict("screen reader events")


if __name__ == "__main__":
    sys.exit(main())
