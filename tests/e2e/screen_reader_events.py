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

from drive import PATTERNS, Program, check, failures

SPIN_SECONDS = 3.0
EVENTS_PER_SECOND_LIMIT = 100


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


def check_quiet_spin(program, listener):
    """While the slots spin, no more than a trickle of events, and none from hidden labels."""
    program.press("START")
    pump(0.3)
    start = time.monotonic()
    seen = set()
    while time.monotonic() < start + SPIN_SECONDS:
        seen.add(program.slot(1))
        pump(0.1)
    spin = listener.since(start, start + SPIN_SECONDS)
    check(len(seen) > 5, f"slot 1 showed only {sorted(seen)} while spinning")

    per_second = len(spin) / SPIN_SECONDS
    print(f"accessibility events while spinning: {per_second:.1f}/s ({len(spin)} in {SPIN_SECONDS:g} s)")
    check(per_second < EVENTS_PER_SECOND_LIMIT, f"{per_second:.0f} events a second while spinning")
    hidden = {describe(e[2]) for e in spin if is_hidden(e[2])}
    check(not hidden, f"events from hidden objects while spinning: {sorted(hidden)}")
    program.stop()


def check_spoken_picks(program, listener):
    """Each STOP shows one notification, whose name is the new history line."""
    for kind, (pattern, _) in PATTERNS.items():
        program.press(kind)
        slots_before = [program.slot(p) for p in (1, 2, 3)]
        program.press("START")
        pump(0.2)
        start = time.monotonic()
        program.named("STOP", "push button").queryAction().doAction(0)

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
        check(re.match(pattern, line) is not None, f"{kind}: history line {line!r}")
        check(len(shown) == 1, f"{kind}: {len(shown)} notifications shown after STOP")
        if shown:
            spoken = shown[0][2].name
            delay = shown[0][0] - start
            print(f"{kind}: notification {spoken!r} {delay:.2f} s after STOP")
            check(spoken == line, f"{kind}: notification {spoken!r}, history line {line!r}")
        check(not any(is_hidden(e[2]) and e[2].getRole() == pyatspi.ROLE_LABEL for e in after),
              f"{kind}: events from hidden labels after STOP")

        # Listeners that follow the slots hear each final number once, not the spin.
        for place, before in zip((1, 2, 3), slots_before):
            final = program.slot(place)
            inserted = [e[4] for e in after if e[1].startswith("object:text-changed:insert")
                        and e[2].name == f"{place}着"]
            check(all(text == final for text in inserted), f"{kind}: slot {place} {final!r} reported as {inserted}")
            if final != before:
                check(inserted, f"{kind}: slot {place} did not report {final!r}")


def main():
    program = Program(sys.argv[1])
    listener = Listener()
    try:
        check_quiet_spin(program, listener)
        check_spoken_picks(program, listener)
    finally:
        program.process.kill()
    print("screen reader events:", "failed" if failures else "passed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
