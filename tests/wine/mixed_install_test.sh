#!/usr/bin/env bash
# On a 64-bit Windows, the x86 and x64 installers each replace the other's
# install: one folder, one Installed-apps entry, the program of the installer
# run last, which starts, and one uninstall takes it all away.
#   mixed_install_test.sh SESSION X64_SETUP X64_PROGRAM X86_SETUP X86_PROGRAM VERSION
set -euo pipefail
here=$(dirname "$0")
session=$1 x64_setup=$2 x64_program=$3 x86_setup=$4 x86_program=$5 version=$6
fail() { echo "installers one over the other: $*"; exit 1; }
if [ ! -f "$x64_setup" ]; then
    echo "no x64 installer at $x64_setup: build the windows-x64 preset first (make test does)"
    # Skipped by hand; in CI, where make test built it, its absence is a failure.
    [ -n "${CI:-}" ] && exit 1
    exit 77
fi
# shellcheck source=tests/wine/lib.sh
source "$here/lib.sh"
title='予想ソフト「ヨミスケ」'

# Installed-apps entries showing the program, wherever a 32-bit installer's
# settings might be redirected.
entries() {
    local settings
    settings=$(registry 'HKEY_CURRENT_USER\Software') || fail "the user's settings could not be read"
    grep -cxF "\"DisplayName\"=\"$title\"" <<<"$settings" || true
}
install() {
    local setup=$1 expected=$2
    run "$setup" /S || fail "${setup##*/}: the silent install failed ($?)"
    cmp -s "$expected" "$folder/yomisuke.exe" || fail "${setup##*/}: another program in $folder"
    diff -u <(printf '%s\n' NOTICES.txt README.txt uninstall.exe yomisuke.exe) <(ls "$folder") ||
        fail "${setup##*/}: other files in $folder"
    [ "$(entries)" = 1 ] || fail "${setup##*/}: $(entries) Installed-apps entries"
}

install "$x64_setup" "$x64_program"
install "$x86_setup" "$x86_program"
show_and_close "$folder/yomisuke.exe" "ヨミスケVer.$version"
install "$x64_setup" "$x64_program"
uninstall "$folder"
[ ! -e "$folder" ] || fail "left in $folder: $(ls "$folder")"
[ "$(entries)" = 0 ] || fail "an Installed-apps entry is left"
echo "installers one over the other: passed"
