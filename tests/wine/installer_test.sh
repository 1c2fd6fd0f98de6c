#!/usr/bin/env bash
# The installer's round trip under Wine, as a user without administrator
# rights would make it: a silent install puts the program, its read-me and its
# uninstaller in %LOCALAPPDATA%\Programs\Yomisuke, a Start-menu shortcut that
# starts the program, and an entry in Installed apps; the silent uninstall that
# entry names takes every piece away again.
#   installer_test.sh SESSION SETUP.EXE PROGRAM.EXE VERSION
set -euo pipefail
here=$(dirname "$0")
session=$1 setup=$2 program=$3 version=$4
title="ヨミスケVer.$version" # the window's title
fail() { echo "installer: $*"; exit 1; }
# shellcheck source=tests/wine/lib.sh
source "$here/lib.sh"
key=$uninstall_key

# The profile's files and folders; %TEMP% apart, which is compared on its own.
# Where %TEMP% is depends on Wine's version (Wine 8: the profile's Temp, Wine
# 10: AppData\Local\Temp), so it is asked of the session.
profile_tree() {
    (cd "$profile" && find . ${temp_in_profile:+-path "$temp_in_profile" -prune -o} -print | LC_ALL=C sort)
}
temp_tree() { (cd "$temp" && find . -mindepth 1 | LC_ALL=C sort); }

profile=$(unix_path "$(windows_variable USERPROFILE)")
temp=$(unix_path "$(windows_variable TEMP)")
case $temp in
    "$profile"/*) temp_in_profile=./${temp#"$profile"/} ;;
    *) temp_in_profile= ;;
esac
windows_folder="$(windows_variable LOCALAPPDATA)\\Programs\\Yomisuke"
shortcut="$(unix_path "$(windows_variable APPDATA)")/Microsoft/Windows/Start Menu/Programs/ヨミスケ.lnk"

[ -d "$profile" ] || fail "no profile folder $profile"
[ -d "$temp" ] || fail "no %TEMP% folder $temp"
[ ! -e "$programs" ] || fail "not a fresh prefix: $programs is there"
profile_before=$(profile_tree)
temp_before=$(temp_tree)
user_registry_before=$(registry HKEY_CURRENT_USER)
machine_registry_before=$(registry 'HKEY_LOCAL_MACHINE\Software')

# --- Install, silently.
run "$setup" /S || fail "the silent install failed ($?)"

diff -u <(printf '%s\n' NOTICES.txt README.txt uninstall.exe yomisuke.exe) <(ls "$folder") ||
    fail "other files in $folder"
cmp "$program" "$folder/yomisuke.exe" || fail "the installed program is not the one built"
[ "$(head -c3 "$folder/README.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "the read-me has no UTF-8 byte-order mark"
[ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
shortcut_strings=$(strings -a "$shortcut" && strings -a -e l "$shortcut")
grep -qxF "$windows_folder\\yomisuke.exe" <<<"$shortcut_strings" ||
    fail "the shortcut does not point at $windows_folder\\yomisuke.exe"

entry=$(registry "$key")
[ -n "$entry" ] || fail "no Installed-apps entry $key"
escaped_folder=${windows_folder//\\/\\\\}
size_kb=$(($(cat "$folder"/* | wc -c) / 1024))
expected="[$key]
\"DisplayIcon\"=\"$escaped_folder\\\\yomisuke.exe,0\"
\"DisplayName\"=\"予想ソフト「ヨミスケ」\"
\"DisplayVersion\"=\"$version\"
\"EstimatedSize\"=dword:$(printf %08x "$size_kb")
\"InstallLocation\"=\"$escaped_folder\"
\"MadeProgramsFolder\"=dword:00000001
\"MadeUninstallKey\"=dword:00000001
\"NoModify\"=dword:00000001
\"NoRepair\"=dword:00000001
\"Publisher\"=\"Yomisuke developers\"
\"QuietUninstallString\"=\"\\\"$escaped_folder\\\\uninstall.exe\\\" /S\"
\"UninstallString\"=\"\\\"$escaped_folder\\\\uninstall.exe\\\"\""
diff -u <(echo "$expected") <(grep -v '^Windows Registry Editor' <<<"$entry") ||
    fail "the Installed-apps entry differs"

# --- Start the installed program from its folder. It either shows its window,
# which is then closed as Windows closes a program (WM_CLOSE), or ends by
# itself; either way it must end with status 0. (Not through the shortcut:
# Wine's start does not wait for a program started from one, nor give its
# status; the shortcut's target is checked above.)
run "$folder/yomisuke.exe" >"$scratch/program.log" 2>&1 &
program_run=$!
window_or_end() {
    ! kill -0 $program_run 2>/dev/null ||
        xdotool search --name "^${title//./\\.}\$" >/dev/null 2>&1
}
wait_for "the program's window or its end" 60 window_or_end
if kill -0 $program_run 2>/dev/null; then
    # Installing again over the running program: it cannot be replaced, so
    # the installer asks to close it first; silent, it gives up, leaving the
    # program as it was.
    if run "$setup" /S >/dev/null 2>&1; then
        fail "a silent install over the running program reported success"
    fi
    cmp "$program" "$folder/yomisuke.exe" || fail "the running program's file was touched"
    kill -0 $program_run 2>/dev/null || fail "the install over it ended the running program"
    echo "installer: the installed program shows its window; closing it"
    close_program yomisuke.exe $program_run
fi
# Its end, bounded: a program that stays is named with what else was running
# and which windows were up, then ended, so that the test fails here instead
# of waiting for ctest's timeout.
program_ended() { ! kill -0 $program_run 2>/dev/null; }
if ! (wait_for "the program's end after WM_CLOSE" 60 program_ended); then
    echo "installer: running: $(running_programs | tail -n +2 | tr '\n' ' ')"
    for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        echo "installer: window $window: $(xdotool getwindowname "$window" 2>/dev/null)"
    done
    run taskkill /f /im yomisuke.exe >/dev/null 2>&1 || true
    (wait_for "the program's end after taskkill /f" 20 program_ended) || kill $program_run 2>/dev/null || true
    cat "$scratch/program.log"
    exit 1
fi
status=0
wait $program_run || status=$?
[ $status -eq 0 ] || { cat "$scratch/program.log"; fail "the installed program ended with $status"; }
# Wine may list the process, its file still in use, a moment after it ended:
# the silent uninstall would find the program running and give up.
program_gone() { ! grep -qix yomisuke.exe <<<"$(running_programs)"; }
wait_for "the program's process to be gone" 60 program_gone

# --- Uninstall by the command Installed apps gives for a silent uninstall. The
# uninstaller copies itself to Temp, starts the copy and ends at once: wait
# for the copy's work, then for the copy itself to end.
quiet=$(sed -n 's/^"QuietUninstallString"="\\"\(.*\)\\" \/S"$/\1/p' <<<"$entry")
run "${quiet//\\\\/\\}" /S || fail "the silent uninstall did not start ($?)"
uninstalled() {
    local entry_now
    [ ! -e "$folder" ] && [ ! -e "$shortcut" ] && entry_now=$(registry "$key") && [ -z "$entry_now" ]
}
uninstall_left() {
    echo "installer: still there: $(ls "$folder" 2>/dev/null | tr '\n' ' ')" \
        "$([ -e "$shortcut" ] && echo shortcut) $([ -n "$(registry "$key")" ] && echo entry);" \
        "running: $(running_programs | grep -ixE 'yomisuke.exe|un.exe|uninstall.exe' | tr '\n' ' ')"
}
(wait_for "the uninstall" 60 uninstalled) || { uninstall_left; exit 1; }
uninstaller_ended() { ! grep -qix 'Un.exe' <<<"$(running_programs)"; }
wait_for "the uninstaller's end" 60 uninstaller_ended
! grep -qix yomisuke.exe <<<"$(running_programs)" || fail "the program is still running"

# --- Nothing left: the profile's files, the user's and the machine's settings
# as they were. The uninstaller's own copy in Temp is all that may stay: NSIS
# asks Windows to delete it at the next restart, which only an administrator's
# request achieves, so on Windows it stays until Temp is cleaned.
diff -u <(echo "$profile_before") <(profile_tree) || fail "files left in the profile"
new_in_temp=$(comm -13 <(echo "$temp_before") <(temp_tree))
[ -z "$new_in_temp" ] || ! grep -qvxE '\./~nsu[A-Z0-9]\.tmp(/Un\.exe)?' <<<"$new_in_temp" ||
    fail "files left in %TEMP% ($temp): $new_in_temp"
diff -u <(echo "$user_registry_before") <(registry HKEY_CURRENT_USER) ||
    fail "the user's registry differs"
diff -u <(echo "$machine_registry_before") <(registry 'HKEY_LOCAL_MACHINE\Software') ||
    fail "the machine's registry differs"
echo "installer: passed"
