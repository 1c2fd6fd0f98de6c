#!/usr/bin/env bash
# The install tree holds exactly the program, its desktop entry, its metainfo,
# its icons, its manual page and its documents, and the desktop's own
# validators and the manual page checkers accept them.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

cmake --install "$build" --prefix "$root/usr" >/dev/null

expected="./bin/yomisuke
./share/applications/jp.yomisuke.Yomisuke.desktop
./share/doc/yomisuke/README.md.gz
./share/doc/yomisuke/changelog.gz
./share/doc/yomisuke/copyright
./share/icons/hicolor/128x128/apps/jp.yomisuke.Yomisuke.png
./share/icons/hicolor/16x16/apps/jp.yomisuke.Yomisuke.png
./share/icons/hicolor/256x256/apps/jp.yomisuke.Yomisuke.png
./share/icons/hicolor/32x32/apps/jp.yomisuke.Yomisuke.png
./share/icons/hicolor/48x48/apps/jp.yomisuke.Yomisuke.png
./share/icons/hicolor/64x64/apps/jp.yomisuke.Yomisuke.png
./share/icons/hicolor/scalable/apps/jp.yomisuke.Yomisuke.svg
./share/man/man1/yomisuke.1.gz
./share/metainfo/jp.yomisuke.Yomisuke.metainfo.xml"
diff -u <(echo "$expected") <(cd "$root/usr" && find . -type f -o -type l | LC_ALL=C sort)

desktop-file-validate "$root/usr/share/applications/jp.yomisuke.Yomisuke.desktop"
# AppStream 1.0 (Debian 13) warns that no homepage is named: the program has
# none (README). Every other error or warning fails, on every release.
appstream_findings() {
    appstreamcli validate --no-net "$1" 2>&1 | grep -E '^[EW]: ' |
        grep -vE '^W: [^ ]+ url-homepage-missing$' || true
}
findings=$(appstream_findings "$root/usr/share/metainfo/jp.yomisuke.Yomisuke.metainfo.xml")
[ -z "$findings" ] || { echo "appstreamcli validate:"; echo "$findings"; exit 1; }

# Each PNG is as large as its folder says (width and height from the IHDR chunk).
for size in 16 32 48 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/jp.yomisuke.Yomisuke.png"
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || { echo "$png is ${width}x${height}"; exit 1; }
done
grep -qx 'Name=予想ソフト「ヨミスケ」Ver.1.04' "$root/usr/share/applications/jp.yomisuke.Yomisuke.desktop"

# The manual page: no warning from groff (as man(1) runs it), mandoc's lint or
# man(1) itself, and the sections a user looks for.
page="$root/usr/share/man/man1/yomisuke.1.gz"
zcat "$page" >"$root/yomisuke.1"
checks=$(
    { groff -ww -z -man -Tutf8 -k "$root/yomisuke.1"
      mandoc -T lint -W style "$root/yomisuke.1"
      LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null
    } 2>&1 || echo "a checker failed: $?")
[ -z "$checks" ] || { echo "manual page:"; echo "$checks"; exit 1; }
sections=$(grep '^\.SH ' "$root/yomisuke.1" | tr '\n' ' ')
[ "$sections" = ".SH NAME .SH SYNOPSIS .SH DESCRIPTION .SH OPTIONS .SH ENVIRONMENT .SH EXIT STATUS .SH FILES .SH BUGS " ] ||
    { echo "manual page sections: $sections"; exit 1; }
for option in '\\-h' '\\-\\-help' '\\-\\-version'; do
    grep -q -- "$option" "$root/yomisuke.1" || { echo "manual page: no $option"; exit 1; }
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
head -1 "$root/yomisuke.1" | grep -q "^\.TH YOMISUKE 1 .* \"yomisuke $version\" " ||
    { echo "manual page title without version $version"; exit 1; }
grep -q "<release version=\"$version\" " "$root/usr/share/metainfo/jp.yomisuke.Yomisuke.metainfo.xml" ||
    { echo "metainfo: no release $version"; exit 1; }
echo "install tree: passed"
