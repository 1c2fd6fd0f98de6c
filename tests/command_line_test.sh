#!/usr/bin/env bash
# The program's command line: help and version without a display, one clear
# line and the usage for anything Qt leaves that the program does not take,
# the no-display message, and Qt's own options reaching Qt.
set -euo pipefail
program=$1
version=$2
# Qt decides which arguments are its own only once it has a display. The
# program runs on it again and again: an X server that reset as each run's
# connection closed would refuse the next one for a moment.
if [ -z "${COMMAND_LINE_TEST_DISPLAY:-}" ]; then
    exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM COMMAND_LINE_TEST_DISPLAY=1 \
        "$(dirname "$0")/xvfb" -screen 0 1024x768x24 -noreset -- bash "$0" "$@"
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# As in a desktop session: Qt warns about a missing runtime folder.
mkdir -m 700 "$out/runtime"
export XDG_RUNTIME_DIR=$out/runtime

# Runs the program, with no display in the environment unless told; leaves its
# exit status in $status and its output in $out/stdout and $out/stderr.
run() {
    status=0
    env -u DISPLAY "$program" "$@" >"$out/stdout" 2>"$out/stderr" || status=$?
}
run_on_display() {
    status=0
    "$program" "$@" >"$out/stdout" 2>"$out/stderr" </dev/null || status=$?
}
fail() {
    echo "$*"
    echo "-- stdout:"; cat "$out/stdout"
    echo "-- stderr:"; cat "$out/stderr"
    exit 1
}

for help in --help -h; do
    run "$help"
    [ "$status" = 0 ] || fail "$help: exit status $status"
    [ -s "$out/stderr" ] && fail "$help: wrote to stderr"
    head -1 "$out/stdout" | grep -qx 'Usage: yomisuke \[OPTION\]\.\.\.' || fail "$help: no usage line"
    grep -qe '--version' "$out/stdout" || fail "$help: --version not listed"
done
cp "$out/stdout" "$out/usage"

run --version
[ "$status" = 0 ] || fail "--version: exit status $status"
[ "$(cat "$out/stdout")" = "yomisuke $version" ] || fail "--version: not 'yomisuke $version'"
[ -s "$out/stderr" ] && fail "--version: wrote to stderr"

# An answer that cannot be written fails, as GNU programs do.
for args in --help --version; do
    status=0
    env -u DISPLAY "$program" "$args" >/dev/full 2>"$out/stderr" || status=$?
    : >"$out/stdout"
    [ "$status" = 1 ] || fail "$args >/dev/full: exit status $status"
    [ "$(cat "$out/stderr")" = "yomisuke: write error: No space left on device" ] ||
        fail "$args >/dev/full: no write error"
done

for args in "" "--bogus"; do
    # shellcheck disable=SC2086 # each row splits into its arguments
    run $args
    [ "$status" = 1 ] || fail "no display, '$args': exit status $status"
    grep -q 'no display to open the window on' "$out/stderr" || fail "no display, '$args': no message"
done

# A platform that cannot start: one line with Qt's reason, exit status 1,
# where Qt alone aborts. No compositor listens in the runtime folder, and no
# X server at display 65000.
while IFS='|' read -r environment args reason; do
    status=0
    # shellcheck disable=SC2086 # each row splits into its arguments
    env -u DISPLAY -u WAYLAND_DISPLAY $environment "$program" $args >"$out/stdout" 2>"$out/stderr" || status=$?
    [ "$status" = 1 ] || fail "$environment $args: exit status $status, not 1"
    [ -s "$out/stdout" ] && fail "$environment $args: wrote to stdout"
    [ "$(wc -l <"$out/stderr")" = 1 ] || fail "$environment $args: not one line"
    grep -qE "^$program: cannot open the window: .*$reason" "$out/stderr" ||
        fail "$environment $args: not the reason '$reason'"
done <<'CASES'
|-platform wayland|wl_display
QT_QPA_PLATFORM=wayland||wl_display
WAYLAND_DISPLAY=yomisuke-none|-platform wayland|wl_display
|-display :65000|:65000
|-platform nonesuch|"nonesuch"
CASES

# What Qt leaves: refused before any window opens.
while IFS='|' read -r args message; do
    # shellcheck disable=SC2086 # each row splits into its arguments
    run_on_display $args
    [ "$status" = 2 ] || fail "$args: exit status $status, not 2"
    [ -s "$out/stdout" ] && fail "$args: wrote to stdout"
    [ "$(head -1 "$out/stderr")" = "yomisuke: $message" ] || fail "$args: not '$message'"
    diff -u "$out/usage" <(tail -n +2 "$out/stderr") || fail "$args: usage does not follow"
done <<'CASES'
--bogus|unrecognized option '--bogus'
-reverse stray|unexpected argument 'stray'
-title x --bogus --help|unrecognized option '--bogus'
CASES

# A request after Qt's options is answered once Qt has taken them.
run_on_display -name y --version
[ "$status" = 0 ] && [ "$(cat "$out/stdout")" = "yomisuke $version" ] || fail "-name y --version"

# Qt's options open the window, its own and its platform's alike; -display
# names the X server with DISPLAY unset (Qt takes two dashes too).
display=$DISPLAY
while IFS='|' read -r args class; do
    # shellcheck disable=SC2086 # each row splits into its arguments
    env -u DISPLAY "$program" ${args//@DISPLAY@/$display} >"$out/stdout" 2>"$out/stderr" & pid=$!
    window=$("$(dirname "$0")/wait_for_window" "$pid") || true
    wm_class=$([ -n "$window" ] && xprop -id "$window" WM_CLASS) || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$window" ] || fail "$args: no window"
    grep -qF "\"$class\"" <<<"$wm_class" || fail "$args: $wm_class"
done <<'CASES'
--display @DISPLAY@|yomisuke
-display @DISPLAY@ -title x -name y|y
-display @DISPLAY@ -testability -reverse|yomisuke
CASES
echo "command line: passed"
