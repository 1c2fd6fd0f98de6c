#!/usr/bin/env bash
# The program's command line: help and version without a display, one clear
# line and the usage for anything it does not take, the no-display message,
# and Qt's own options still reaching Qt.
set -euo pipefail
program=$1
version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Runs the program with no display in the environment; leaves its exit status
# in $status and its output in $out/stdout and $out/stderr.
run() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
        >"$out/stdout" 2>"$out/stderr" || status=$?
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

while IFS='|' read -r args message; do
    # shellcheck disable=SC2086 # each row splits into its arguments
    run $args
    [ "$status" = 2 ] || fail "$args: exit status $status, not 2"
    [ -s "$out/stdout" ] && fail "$args: wrote to stdout"
    [ "$(head -1 "$out/stderr")" = "yomisuke: $message" ] || fail "$args: not '$message'"
    diff -u "$out/usage" <(tail -n +2 "$out/stderr") || fail "$args: usage does not follow"
done <<'CASES'
--bogus|unrecognized option '--bogus'
-reverse stray|unexpected argument 'stray'
--platform|option '--platform' needs a value
CASES

run
[ "$status" = 1 ] || fail "no display: exit status $status"
grep -q 'no display to open the window on' "$out/stderr" || fail "no display: no message"

# With DISPLAY unset, --display names the X server (Qt takes its options with
# two dashes too), and the window opens there.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM xvfb-run -a sh -c '
    display=$DISPLAY
    env -u DISPLAY "$1" --display "$display" & pid=$!
    timeout 20 xdotool search --sync --onlyvisible --name "ヨミスケVer.1.04" >/dev/null
    found=$?
    kill $pid
    exit $found' sh "$program" || { echo "no window on the display given by --display"; exit 1; }
echo "command line: passed"
