# What the tests that install, start and uninstall under Wine share. Sourced
# after setting `session` (a Wine session, tests/wine/session) and `fail`;
# makes `scratch`, a folder of the session's own, removed at exit.
# shellcheck shell=bash
# `session` comes from the test, `folder` goes to it, and the conditions are
# called through wait_for:
# shellcheck disable=SC2154,SC2034,SC2317
lib_here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=/dev/null
source "$session/env"
scratch=$(mktemp -d "$session/scratch.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

run() { "$lib_here/run" "$session" "$@"; }
windows_variable() { run cmd /c echo "%$1%" | tr -d '\r'; }
unix_path() { run winepath --unix "$1" | tr -d '\r'; }
windows_path() { run winepath --windows "$1" | tr -d '\r'; }

# A registry key as text (reg export writes UTF-16, exact whatever the locale),
# empty when there is no such key. Wine's own settings are left out: Wine
# writes them as it starts windows. Not regedit /E: for a key that is not
# there, Wine 10's regedit shows a message box and waits for someone to close
# it. A lookup that does not end in time fails, saying so, instead of
# reading as "no such key".
export_file=$(windows_path "$scratch/export.reg")
registry() {
    local status=0
    rm -f "$scratch/export.reg"
    YOMISUKE_WINE_TIMEOUT=60 run reg export "$1" "$export_file" /y >"$scratch/reg.log" 2>&1 ||
        status=$?
    if [ $status -eq 124 ]; then
        echo "reg export $1 did not end within 60 s" >&2
        return 1
    fi
    [ -f "$scratch/export.reg" ] || return 0
    iconv -f UTF-16 -t UTF-8 "$scratch/export.reg" | tr -d '\r' |
        awk '/^\[/ { wine = /^\[HKEY_CURRENT_USER\\Software\\Wine[]\\]/ } !wine && NF'
}
running_programs() { run wmic process get name | iconv -f UTF-16 -t UTF-8 | tr -d '\r '; }

# Waits for a condition (a command), checking again and again up to a bound.
wait_for() {
    local what=$1 bound=$2
    shift 2
    local deadline=$((SECONDS + bound))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || fail "$what: not after $bound s"
        sleep 0.1
    done
}

# Where the installers put the program, and Installed apps' entry for it.
programs=$(unix_path "$(windows_variable LOCALAPPDATA)")/Programs
folder=$programs/Yomisuke
uninstall_key='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\jp.yomisuke.Yomisuke'

# Closes a running program as Windows closes one (WM_CLOSE to its windows),
# asking again while taskkill finds none of its windows yet: on a busy
# machine its X window can be up a moment before Wine lists it.
#   close_program NAME.exe PID
close_program() {
    local name=$1 pid=$2
    asked() { run taskkill /im "$name" >/dev/null 2>&1 || ! kill -0 "$pid" 2>/dev/null; }
    wait_for "taskkill to reach $name's window" 60 asked
}

# Starts a program and waits until it shows the window titled TITLE, then
# closes it as Windows closes a program (WM_CLOSE) and waits for its end,
# which must come with status 0.
#   show_and_close PROGRAM.EXE TITLE
show_and_close() {
    local program=$1 title=$2 status=0
    run "$program" >"$scratch/program.log" 2>&1 &
    local pid=$!
    shown() {
        ! kill -0 "$pid" 2>/dev/null || xdotool search --name "^${title//./\\.}\$" >/dev/null 2>&1
    }
    wait_for "the window of $program or its end" 60 shown
    kill -0 "$pid" 2>/dev/null || { cat "$scratch/program.log"; fail "$program ended at start"; }
    close_program "${program##*[/\\]}" "$pid"
    ended() { ! kill -0 "$pid" 2>/dev/null; }
    wait_for "the end of $program after WM_CLOSE" 60 ended
    wait "$pid" || status=$?
    [ $status -eq 0 ] || { cat "$scratch/program.log"; fail "$program ended with $status"; }
    # Wine may list the process a moment after it ended.
    gone() { ! grep -qix "${program##*[/\\]}" <<<"$(running_programs)"; }
    wait_for "the process of $program to be gone" 60 gone
}

# Uninstalls silently with the uninstaller in FOLDER, which copies itself to
# Temp, starts the copy and ends at once: waits for the copy's work, then for
# the copy itself to end.
#   uninstall FOLDER
uninstall() {
    run "$1/uninstall.exe" /S || fail "the silent uninstall did not start ($?)"
    uninstalled() {
        local entry_now
        [ ! -e "$1/yomisuke.exe" ] && [ ! -e "$1/uninstall.exe" ] &&
            entry_now=$(registry "$uninstall_key") && [ -z "$entry_now" ]
    }
    wait_for "the uninstall" 60 uninstalled "$1"
    uninstaller_ended() { ! grep -qix 'Un.exe' <<<"$(running_programs)"; }
    wait_for "the uninstaller's end" 60 uninstaller_ended
}
