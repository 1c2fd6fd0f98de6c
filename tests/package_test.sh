#!/usr/bin/env bash
# The Debian package depends on what the program loads, holds the install tree
# under /usr, passes lintian, and the program it holds starts.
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
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-ipafont-gothic qt6-wayland qt6-translations-l10n; do
    grep -qxF "$needed" <<<"$names" || { echo "missing dependency: $needed"; exit 1; }
done

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
for path in ./usr/bin/yomisuke ./usr/share/applications/jp.yomisuke.Yomisuke.desktop \
            ./usr/share/metainfo/jp.yomisuke.Yomisuke.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/jp.yomisuke.Yomisuke.svg \
            ./usr/share/man/man1/yomisuke.1.gz ./usr/share/doc/yomisuke/copyright \
            ./usr/share/doc/yomisuke/changelog.gz; do
    grep -qx "$path" <<<"$files" || { echo "missing from the package: $path"; exit 1; }
done
[ "$(wc -l <<<"$files")" = 14 ] || { echo "unexpected files:"; echo "$files"; exit 1; }

# Debian 12's lintian, with pedantic and informational tags shown; an error or
# a warning fails. (Run as root it warns about that on stderr, not as a tag.)
report=$(lintian --pedantic --display-info --display-experimental "$deb")
[ -z "$report" ] || echo "$report"
! grep -q '^[EW]: ' <<<"$report" || { echo "lintian reports errors or warnings"; exit 1; }

dpkg-deb -x "$deb" "$out/root"
[ "$("$out/root/usr/bin/yomisuke" --version)" = "yomisuke $(dpkg-deb -f "$deb" Version)" ] ||
    { echo "the packaged program is not version $(dpkg-deb -f "$deb" Version)"; exit 1; }
env -u QT_QPA_PLATFORM xvfb-run -a sh -c '
    "$1" & pid=$!
    window=$("$2" $pid) && [ "$(xdotool getwindowname "$window")" = "ヨミスケVer.1.04" ]
    found=$?
    kill $pid
    exit $found' sh "$out/root/usr/bin/yomisuke" "$(dirname "$0")/wait_for_window"
echo "package: passed"
