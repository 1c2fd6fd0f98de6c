#!/usr/bin/env bash
# The Windows packages are the same bytes when built again from the same
# sources by someone else: a copy of the sources in another folder, built
# later, under another time zone, umask, home and locale, must give the very
# yomisuke.exe, zip, installer and SHA256SUMS of this build.
#   windows_reproducible_test.sh SOURCE BUILD DATE x64|x86
set -euo pipefail
source=$1 build=$2 date=$3 arch=$4
again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT

# Another folder, at another depth; the build folders are not copied.
copy=$again/elsewhere/checkout
mkdir -p "$copy"
tar -C "$source" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -

# The same commit's date (the copy has no history to take it from).
(
    cd "$copy"
    umask 077
    export SOURCE_DATE_EPOCH=$date TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 HOME=$again/home
    mkdir -p "$HOME"
    cmake --preset "windows-$arch" -DYOMISUKE_BUILD_TESTS=OFF >/dev/null
    cmake --build --preset "windows-$arch" --target windows_packages >/dev/null
)

status=0
for first in "$build"/yomisuke.exe "$build"/yomisuke-*-windows-"$arch".zip \
             "$build"/yomisuke-*-windows-"$arch"-setup.exe "$build"/SHA256SUMS; do
    name=${first##*/} second=$copy/build/windows-$arch/${first##*/}
    if cmp -s "$first" "$second"; then
        echo "same: $name"
    else
        echo "differs: $name (first differing bytes: offset, octal values)"
        cmp -l "$first" "$second" | head -8 || true
        status=1
    fi
done
# No time in the program's header, which a second build within the same
# second would not show: the PE header's TimeDateStamp, 8 bytes into it.
u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
stamp=$(u32 "$build/yomisuke.exe" $(($(u32 "$build/yomisuke.exe" 60) + 8)))
[ "$stamp" = 0 ] || { echo "yomisuke.exe: a time stamp in its header: $stamp"; status=1; }
[ $status = 0 ] && echo "windows reproducible ($arch): passed"
exit $status
