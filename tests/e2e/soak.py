#!/usr/bin/python3
"""The eyes and hand of scripts/soak, on the X server of $DISPLAY:
    soak.py window                          waits for the window; prints its id
    soak.py click WINDOW START|STOP         clicks the button
    soak.py look WINDOW slots|history SECONDS [UNLIKE]
Looks at the slots or the history's lines: samples them every 0.1 s for
SECONDS, or until they differ from the picture hashed UNLIKE, and prints how
many different pictures it saw and the hash of the last.
"""
import hashlib
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the module below

from Xlib import X, display

from yomisuke_e2e import HISTORY_BOX, SLOTS_BOX, START, START_AT, STOP, STOP_AT, click_at, find_window, wait_for

BOXES = {"slots": SLOTS_BOX, "history": HISTORY_BOX}
BUTTONS = {START: START_AT, STOP: STOP_AT}


def look(window_id, box, seconds, unlike=None):
    window = display.Display().create_resource_object("window", window_id)
    seen, end = set(), time.monotonic() + seconds
    while True:
        last = hashlib.sha1(window.get_image(*box, X.ZPixmap, 0xFFFFFFFF).data).hexdigest()
        seen.add(last)
        if (unlike is not None and last != unlike) or time.monotonic() >= end:
            break
        time.sleep(0.1)
    print(len(seen), last)


def main():
    command, *args = sys.argv[1:]
    if command == "window":
        x = display.Display()
        print(wait_for("the window", lambda: find_window(x), timeout=20).id)
    elif command == "click":
        click_at(int(args[0]), *BUTTONS[args[1]])
    elif command == "look":
        look(int(args[0]), BOXES[args[1]], float(args[2]), args[3] if len(args) > 3 else None)
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
