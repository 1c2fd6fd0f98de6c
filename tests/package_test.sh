#!/usr/bin/env bash
# The Debian package depends on what the program loads, holds the install tree
# under /usr, and the program it holds starts.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(echo "$out"/yomisuke_*.deb)
[ -f "$deb" ] || { echo "no package in $out"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-ipafont-gothic; do
    grep -qxF "$needed" <<<"$names" || { echo "missing dependency: $needed"; exit 1; }
done

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
for path in ./usr/bin/yomisuke ./usr/share/applications/jp.yomisuke.Yomisuke.desktop \
            ./usr/share/metainfo/jp.yomisuke.Yomisuke.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/jp.yomisuke.Yomisuke.svg; do
    grep -qx "$path" <<<"$files" || { echo "missing from the package: $path"; exit 1; }
done
[ "$(wc -l <<<"$files")" = 10 ] || { echo "unexpected files:"; echo "$files"; exit 1; }

dpkg-deb -x "$deb" "$out/root"
env -u QT_QPA_PLATFORM xvfb-run -a sh -c '
    "$1" & pid=$!
    timeout 20 xdotool search --sync --onlyvisible --name "ヨミスケVer.1.04" >/dev/null
    found=$?
    kill $pid
    exit $found' sh "$out/root/usr/bin/yomisuke"
echo "package: passed"
