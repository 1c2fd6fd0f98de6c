#!/usr/bin/env bash
# The Windows program is a GUI program of its architecture (x64: PE32+ for
# x86-64; x86: PE32 for i386) that needs no DLL beyond Windows' own (the C++
# runtime is linked in) and imports none that Windows would look for beside
# it first; its address space laid out at random, its data not executable,
# its header and its manifest naming what Windows checks before it starts it.
#   windows_executable_test.sh OBJDUMP x64|x86 PROGRAM.EXE SETUP.EXE
set -euo pipefail
objdump=$1 arch=$2 program=$3 setup=$4
fail() { echo "$program: $*"; exit 1; }

headers=$("$objdump" -p "$program")
has() { grep -qP "$1" <<<"$headers"; }
case $arch in
    x64)
        has 'file format pei-x86-64' || fail "not an x86-64 PE executable"
        has '^Magic\s+020b\s+\(PE32\+\)' || fail "not PE32+"
        flags='DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT'
        manifest_arch=amd64
        ;;
    x86)
        has 'file format pei-i386' || fail "not an i386 PE executable"
        has '^Magic\s+010b\s+\(PE32\)' || fail "not PE32"
        # High-entropy ASLR exists for PE32+ alone.
        flags='DYNAMIC_BASE NX_COMPAT'
        manifest_arch=x86
        # Laid out at random only where it can be moved: its relocations kept.
        ! has '^\s+relocations stripped$' || fail "its relocations are stripped"
        has '^Entry 5 [0-9a-f]+ [0-9a-f]*[1-9a-f][0-9a-f]* Base Relocation Directory' ||
            fail "no base relocations"
        has '^\s+large address aware$' || fail "not large address aware"
        ;;
    *) fail "unknown architecture $arch" ;;
esac
has '^Subsystem\s+00000002\s+\(Windows GUI\)' ||
    fail "not a GUI-subsystem program (it would open a console)"
for flag in $flags; do
    has "^\s+$flag\$" || fail "no $flag"
done
# The oldest Windows it is for: Windows 10, version 10.0.
if ! has '^MajorSubsystemVersion\s+10$' || ! has '^MinorSubsystemVersion\s+0$'; then
    fail "the subsystem version is not 10.0: $(grep -P 'SubsystemVersion' <<<"$headers" | tr -s '\t\n' '  ')"
fi

# Windows refuses to start a program whose manifest names another processor.
identity=$(tr -d '\r\n' <"$program" | grep -aoP '<assemblyIdentity[^>]*name="Yomisuke\.Yomisuke"[^>]*>' || true)
[ -n "$identity" ] || fail "no manifest naming the program"
grep -q "processorArchitecture=\"$manifest_arch\"" <<<"$identity" ||
    fail "the manifest names another processor: $identity"

# DLLs that every Windows since 7 has in System32, written in lower case, and
# of those the KnownDLLs, which Windows loads from System32 alone. Any other
# is loaded by the program itself from the system folder.
windows_own='advapi32 comctl32 comdlg32 dwmapi gdi32 imm32 kernel32 msvcrt ole32 oleacc
oleaut32 shcore shell32 shlwapi user32 uiautomationcore uxtheme version winmm'
known_dlls='advapi32 comdlg32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 shcore shell32 shlwapi
user32'
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
[ -n "$imports" ] || fail "no import table"
for dll in $imports; do
    grep -qw "${dll%.dll}" <<<"$windows_own" || fail "imports $dll, which Windows does not have"
    grep -qw "${dll%.dll}" <<<"$known_dlls" ||
        fail "imports $dll, which is not a KnownDLL: a $dll beside the program would be loaded"
done
echo "imports: ${imports//$'\n'/ }"
# Windows' own late loads searched in the system folder alone: the program
# asks for that first thing (Wine's own loads never search beside a program,
# so only the call itself can be checked here).
# (The import's last column is its name; the columns before it differ
# between binutils releases.)
grep -qP '\sSetDefaultDllDirectories$' <<<"$headers" ||
    fail "does not call SetDefaultDllDirectories"

# One publisher and one copyright line, as the program's version and the
# installer's say them.
copyright() { strings -a -el "$1" | grep -x 'Copyright (C) .*' | sort -u; }
[ -n "$(copyright "$program")" ] || fail "no LegalCopyright in its version"
[ "$(copyright "$program")" = "$(copyright "$setup")" ] ||
    fail "the installer's copyright differs: $(copyright "$setup")"
echo "windows executable ($arch): passed"
