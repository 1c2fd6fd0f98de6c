#!/usr/bin/env bash
# The install tree holds exactly the program, its desktop entry, its metainfo
# and its icons, and the desktop's own validators accept them.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

cmake --install "$build" --prefix "$root/usr" >/dev/null

expected="./bin/yomisuke
./share/applications/jp.yomisuke.Yomisuke.desktop
./share/icons/hicolor/128x128/apps/jp.yomisuke.Yomisuke.png
./share/icons/hicolor/16x16/apps/jp.yomisuke.Yomisuke.png
./share/icons/hicolor/256x256/apps/jp.yomisuke.Yomisuke.png
./share/icons/hicolor/32x32/apps/jp.yomisuke.Yomisuke.png
./share/icons/hicolor/48x48/apps/jp.yomisuke.Yomisuke.png
./share/icons/hicolor/64x64/apps/jp.yomisuke.Yomisuke.png
./share/icons/hicolor/scalable/apps/jp.yomisuke.Yomisuke.svg
./share/metainfo/jp.yomisuke.Yomisuke.metainfo.xml"
diff -u <(echo "$expected") <(cd "$root/usr" && find . -type f -o -type l | LC_ALL=C sort)

desktop-file-validate "$root/usr/share/applications/jp.yomisuke.Yomisuke.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/jp.yomisuke.Yomisuke.metainfo.xml"

# Each PNG is as large as its folder says (width and height from the IHDR chunk).
for size in 16 32 48 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/jp.yomisuke.Yomisuke.png"
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || { echo "$png is ${width}x${height}"; exit 1; }
done
grep -qx 'Name=予想ソフト「ヨミスケ」Ver.1.04' "$root/usr/share/applications/jp.yomisuke.Yomisuke.desktop"
echo "install tree: passed"
