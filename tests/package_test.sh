#!/usr/bin/env bash
# The Debian package depends on what the program loads, holds the install tree
# under /usr, passes lintian, and the program it holds starts; it is dated
# with the commit, as a rebuild would be, and its SHA256SUMS is beside it.
set -euo pipefail
build=$1 date=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Under the umask `make package` packs with.
(umask 022 && cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null)
deb=$(echo "$out"/yomisuke_*.deb)
[ -f "$deb" ] || { echo "no package in $out"; exit 1; }
(cd "$out" && sha256sum --check --strict SHA256SUMS) || { echo "SHA256SUMS does not match the package"; exit 1; }

# Nothing of when or by whom it was built: every member, and every file and
# folder in them, dated SOURCE_DATE_EPOCH and owned by root.
python3 - "$deb" "$date" <<'EOF_PY'
import io, sys, tarfile
deb, date = sys.argv[1], int(sys.argv[2])
data = open(deb, "rb").read()
assert data[:8] == b"!<arch>\n", "not an ar archive"
problems, offset = [], 8
while offset < len(data):
    header = data[offset:offset + 60]
    name, mtime = header[:16].decode().strip(), int(header[16:28])
    uid, gid, size = int(header[28:34]), int(header[34:40]), int(header[48:58])
    if (mtime, uid, gid) != (date, 0, 0):
        problems.append(f"{name}: dated {mtime}, owner {uid}:{gid}")
    body = data[offset + 60:offset + 60 + size]
    offset += 60 + size + size % 2
    if name.startswith(("control.tar", "data.tar")):
        with tarfile.open(fileobj=io.BytesIO(body)) as tar:
            entries = tar.getmembers()
        for entry in entries:
            if (entry.mtime, entry.uid, entry.gid) != (date, 0, 0):
                problems.append(f"{name}: {entry.name}: dated {entry.mtime}, owner {entry.uid}:{entry.gid}")
        # The install tree in name order, not in the order of the file system
        # it was staged on. (control.tar's order is cpack's own.)
        names = [entry.name for entry in entries]
        if name.startswith("data.tar") and names != sorted(names):
            problems.append(f"{name}: entries not in name order")
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
EOF_PY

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
