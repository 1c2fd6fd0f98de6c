#!/usr/bin/python3
"""Runs the program under Orca and prints what Orca said: the heart of scripts/screen-reader-check.

Run it under `xvfb-run -s "-screen 0 1024x768x24" dbus-run-session --`:
    orca_session.py BINARY
Orca runs without speech or braille, in a throwaway home; its debug log records
every `SPEECH OUTPUT` all the same. Exits non-zero when Orca did not speak the
pick within a second of STOP or the program sent 100 or more events a second.
"""
import datetime
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the modules below

from screen_reader_events import EVENTS_PER_SECOND_LIMIT, Listener, pump
from yomisuke_e2e import Program, application, wait_for, xdotool

SPIN_SECONDS = 3.0


def start_orca(home, log):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
               XDG_CACHE_HOME=f"{home}/cache", XDG_RUNTIME_DIR=f"{home}/run",
               GSETTINGS_BACKEND="memory")  # no dconf, no settings of the user's touched
    os.makedirs(f"{home}/run", mode=0o700)
    orca = subprocess.Popen(["orca", "--disable", "speech,braille", "--debug-file", log], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    def started():
        if orca.poll() is not None:
            raise SystemExit(f"screen-reader-check: Orca exited with {orca.returncode}; see {log}")
        return application(lambda a: a.name == "orca")
    wait_for("Orca", started, timeout=60.0, pause=pump, every=0.1)
    return orca


def key(name):
    xdotool("key", name)


def spoken_lines(log, start, end):
    """Orca's SPEECH OUTPUT lines stamped from start to end, with their offset from start."""
    lines = []
    with open(log, encoding="utf-8", errors="replace") as text:
        for line in text:
            match = re.match(r"(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?: |\{|$)", line)
            if not match:
                continue
            stamp = datetime.datetime.combine(start.date(),
                                              datetime.time.fromisoformat(match.group(1)))
            if start <= stamp <= end:
                lines.append(((stamp - start).total_seconds(), match.group(2)))
    return lines


def main():
    binary = sys.argv[1]
    home = tempfile.mkdtemp(prefix="screen-reader-check.")
    log = f"{home}/orca-debug.log"
    orca = start_orca(home, log)
    # The program finds Orca as on a desktop, its accessibility not forced on.
    program = Program(binary, env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": None}, timeout=20.0)
    try:
        # No window manager: give the window the keyboard focus, as clicking it would.
        xdotool("windowfocus", "--sync", str(program.window.id))
        listener = Listener()
        pump(2.0)  # Orca presents the window and START, which has the focus

        started = datetime.datetime.now()
        key("space")  # START
        spin_start = time.monotonic()
        pump(SPIN_SECONDS)
        spin = listener.since(spin_start + 0.2, spin_start + SPIN_SECONDS)
        key("Tab")  # to STOP
        pump(0.5)
        stopped = datetime.datetime.now()
        key("space")  # STOP
        pump(1.2)
        pick = program.history(1)
    finally:
        program.process.kill()
        orca.send_signal(signal.SIGTERM)  # Orca writes out its log as it exits
        orca.wait(timeout=15)

    said = spoken_lines(log, started, stopped + datetime.timedelta(seconds=1))
    per_second = len(spin) / (SPIN_SECONDS - 0.2)
    print("Orca said, in seconds from START (Space) / STOP (Space):")
    stop_offset = (stopped - started).total_seconds()
    for offset, text in said:
        mark = f"START+{offset:.2f}" if offset < stop_offset else f"STOP+{offset - stop_offset:.2f}"
        print(f"  {mark:>10}  {text}")
    # A pick is spoken with a pause where its line shows "－".
    spoken_pick = pick.replace("－", "、")
    spoken_after_stop = [(o - stop_offset, t) for o, t in said if o >= stop_offset and spoken_pick in t]
    deluges = sum(1 for line in open(log, encoding="utf-8", errors="replace") if "DELUGE" in line)
    print(f"pick in the history: {pick}")
    print(f"accessibility events while spinning: {per_second:.1f}/s ({len(spin)} events); "
          f"Orca event-queue floods (DELUGE): {deluges}")
    ok = pick != "" and len(spoken_after_stop) == 1 and spoken_after_stop[0][0] <= 1.0 \
        and per_second < EVENTS_PER_SECOND_LIMIT
    if ok:
        shutil.rmtree(home)
        print("screen-reader-check: passed")
        return 0
    print(f"screen-reader-check: FAILED (Orca's log: {log})")
    return 1


if __name__ == "__main__":
    sys.exit(main())
