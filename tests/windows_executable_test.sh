#!/usr/bin/env bash
# The Windows program is an x86-64 GUI program that needs no DLL beyond
# Windows' own (the C++ runtime is linked in), with its address space laid out
# at random and its data not executable.
set -euo pipefail
objdump=$1 program=$2
fail() { echo "$program: $*"; exit 1; }

headers=$("$objdump" -p "$program")
grep -q 'file format pei-x86-64' <<<"$headers" || fail "not an x86-64 PE executable"
grep -qP '^Magic\s+020b\s+\(PE32\+\)' <<<"$headers" || fail "not PE32+"
grep -qP '^Subsystem\s+00000002\s+\(Windows GUI\)' <<<"$headers" ||
    fail "not a GUI-subsystem program (it would open a console)"
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -qP "^\s+$flag\$" <<<"$headers" || fail "no $flag"
done

# DLLs that every Windows since 7 has in System32, written in lower case.
windows_own='advapi32 comctl32 comdlg32 dwmapi gdi32 imm32 kernel32 msvcrt ole32 oleacc
oleaut32 shcore shell32 shlwapi user32 uiautomationcore uxtheme version winmm'
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
[ -n "$imports" ] || fail "no import table"
for dll in $imports; do
    grep -qw "${dll%.dll}" <<<"$windows_own" || fail "imports $dll, which Windows does not have"
done
echo "imports: ${imports//$'\n'/ }"
echo "windows executable: passed"
