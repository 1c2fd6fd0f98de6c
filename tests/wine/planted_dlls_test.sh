#!/usr/bin/env bash
# Safe from a downloads folder: DLLs named as Windows' own, lying beside the
# program, the installer or the uninstaller, are never loaded. Each planted
# DLL leaves NAME.dll.ran beside itself if anything loads it (planted_dll.cpp).
# Planted: every DLL the program or the installer imports that is not a
# KnownDLL (which Windows loads from System32 alone), Common Controls and
# dwmapi, which the program loads itself, and the DLLs Windows' own loads late.
#   planted_dlls_test.sh SESSION OBJDUMP PLANTED.dll IMPORTS_DWMAPI.exe PROGRAM.exe SETUP.exe VERSION
set -euo pipefail
here=$(dirname "$0")
session=$1 objdump=$2 planted=$3 control=$4 program=$5 setup=$6 version=$7
fail() { echo "planted DLLs: $*"; exit 1; }
# shellcheck source=tests/wine/lib.sh
source "$here/lib.sh"

known_dlls='advapi32 clbcatq combase comdlg32 coml2 difxapi gdi32 gdiplus imagehlp imm32 kernel32
msctf msvcrt normaliz nsi ole32 oleaut32 psapi rpcrt4 sechost setupapi shcore shell32 shlwapi user32
wldap32 ws2_32'
names='comctl32 dwmapi version uxtheme cryptbase userenv profapi winmm'
for binary in "$program" "$setup"; do
    for dll in $("$objdump" -p "$binary" | sed -n 's/^\s*DLL Name: //p' | tr '[:upper:]' '[:lower:]'); do
        grep -qw "${dll%.dll}" <<<"$known_dlls $names" || names+=" ${dll%.dll}"
    done
done
plant() { for name in $names; do cp "$planted" "$1/$name.dll"; done; }
marks() { find "$@" -name '*.dll.ran' -printf '%P ' 2>/dev/null || true; }
echo "planted DLLs: $names"

# The proof that a planted DLL is loaded when a program imports it, and that
# its mark is seen.
mkdir "$scratch/control"
cp "$control" "$scratch/control/"
plant "$scratch/control"
run "$scratch/control/${control##*/}" || true
[ -e "$scratch/control/dwmapi.dll.ran" ] ||
    fail "a program importing dwmapi left no mark: the planted DLL does not load"

# A downloads folder where the zip was unpacked and the installer saved.
downloads=$scratch/Downloads
mkdir "$downloads"
cp "$program" "$setup" "$downloads/"
plant "$downloads"

show_and_close "$downloads/${program##*/}" "ヨミスケVer.$version"
[ -z "$(marks "$downloads")" ] || fail "the program loaded $(marks "$downloads")"

programs_there=0
[ ! -e "$programs" ] || programs_there=1
run "$downloads/${setup##*/}" /S || fail "the silent install failed ($?)"
[ -z "$(marks "$downloads")" ] || fail "the installer loaded $(marks "$downloads")"
[ -e "$folder/uninstall.exe" ] || fail "nothing installed in $folder"

# Beside the installed program and its uninstaller, and in %TEMP%, where
# NSIS's uninstaller copies itself to run: into a folder it makes afresh
# (~nsu?.tmp), so that none planted in advance can hold its copy. The folder
# it would take first is planted in advance here: it must take another.
plant "$folder"
temp=$(unix_path "$(windows_variable TEMP)")
[ ! -e "$temp/~nsuA.tmp" ] || fail "not a fresh prefix: $temp/~nsuA.tmp is there"
mkdir "$temp/~nsuA.tmp"
plant "$temp/~nsuA.tmp"
plant "$temp"
show_and_close "$folder/yomisuke.exe" "ヨミスケVer.$version"
uninstall "$folder"
[ ! -e "$temp/~nsuA.tmp/Un.exe" ] ||
    fail "the uninstaller's copy ran from a folder planted in advance ($temp/~nsuA.tmp)"
left=$(marks "$downloads" "$folder" "$temp")
# The planted DLLs keep the folders: removed here, as the uninstaller would
# have removed them.
rm -rf "$folder" "$temp/~nsuA.tmp"
for name in $names; do rm -f "$temp/$name.dll"; done
[ $programs_there = 1 ] || rmdir "$programs" 2>/dev/null || true
[ -z "$left" ] || fail "the installed program or the uninstaller loaded $left"
echo "planted DLLs: passed"
