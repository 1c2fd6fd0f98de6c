"""The form as designed, from the form_design.json the build writes out of the
table both windows are built from: the end-to-end scripts, on Linux and under
Wine, check the windows against it instead of keeping a copy of their own.

YOMISUKE_FORM_DESIGN names the file (ctest sets it); without it, the release
build's, which the scripts run by hand build first.
"""
import json
import os
import re
from collections import namedtuple

FIELDS = ("name kind parent bounds caption font colours align size visible checked "
          "accessible_name accessible_description caption_of")
Component = namedtuple("Component", FIELDS)
KindButton = namedtuple("KindButton", "button kind places any_order separators history_prefix history_joiner")
Range = namedtuple("Range", "minimum maximum value")


def _path():
    path = os.environ.get("YOMISUKE_FORM_DESIGN")
    if path:
        return path
    # The table is the same in every build: the release build's, or any other's.
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    builds = ["release", "debug", "asan"]
    paths = [os.path.join(root, "build", build, "form_design.json") for build in builds]
    return next((path for path in paths if os.path.exists(path)), paths[0])


def _load(path):
    try:
        with open(path, encoding="utf-8") as file:
            return json.load(file)
    except OSError as failure:
        raise SystemExit(f"FAIL: no form design at {path} ({failure.strerror}): YOMISUKE_FORM_DESIGN "
                         "names a build's form_design.json") from None


PATH = _path()
_design = _load(PATH)
# Only the fields named above: a field the build adds later changes nothing here.
COMPONENTS = {c["name"]: Component(**{field: c[field] for field in Component._fields})
              for c in _design["components"]}

WINDOW = _design["window"]
TITLE = WINDOW["caption"]
APP_TITLE = WINDOW["application_title"]
CLIENT = (WINDOW["client_width"], WINDOW["client_height"])

TAB_ORDER = _design["tab_order"]
SLOTS = _design["slots"]
LAST_DRAWS = _design["last_draws"]
SEPARATORS = _design["separators"]
HISTORY_LINES = _design["history_lines"]
ROW_NUMBERS = _design["row_numbers"]
HISTORY_HEADING = _design["history_heading"]
REPEATS, NO_REPEATS = _design["repeats_button"], _design["no_repeats_button"]
START, STOP, RESET = _design["start_button"], _design["stop_button"], _design["reset_button"]
MAXIMUM_FIELD = _design["maximum_field"]
KIND_BUTTONS = [KindButton(**{field: k[field] for field in KindButton._fields}) for k in _design["kind_buttons"]]
MAXIMUM_RANGE = Range(**{field: _design["maximum_range"][field] for field in Range._fields})
COPY_MENU_ITEM = _design["copy_menu_item"]


def box(name):
    """Left, top, width, height on the client area, in the design's units."""
    component = COMPONENTS[name]
    left, top, width, height = component.bounds
    if component.parent:
        parent_left, parent_top = box(component.parent)[:2]
        left, top = left + parent_left, top + parent_top
    return left, top, width, height


def spoken(name):
    """What a screen reader calls the control: its accessible name, else its caption."""
    component = COMPONENTS[name]
    return component.accessible_name or component.caption


def controls():
    """The components that are windows of their own, in the form's order: all but the timers."""
    return [c for c in COMPONENTS.values() if c.kind != "timer"]


def kind_button(kind):
    """The ticket-type button of a kind, "ThreeInOrder" say."""
    return next(k for k in KIND_BUTTONS if k.kind == kind)


def pick_pattern(button):
    """A history line of a kind's pick, each number a group: "3連単 4→17→2"."""
    number = r"(\d+)"
    return "^" + re.escape(button.history_prefix) + re.escape(button.history_joiner).join(
        [number] * button.places) + "$"


def mnemonic(text):
    """The key of a text's "&" letter, lower case: "c" for "コピー(&C)"."""
    return re.search(r"&(.)", text).group(1).lower()


def union(boxes):
    """The least box that holds all the boxes."""
    boxes = list(boxes)
    left, top = min(b[0] for b in boxes), min(b[1] for b in boxes)
    right, bottom = max(b[0] + b[2] for b in boxes), max(b[1] + b[3] for b in boxes)
    return left, top, right - left, bottom - top
