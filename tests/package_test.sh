#!/usr/bin/env bash
# The Debian package depends on what the program loads, holds the install tree
# under /usr, passes lintian, and the program it holds starts; it is dated
# with the commit, as a rebuild would be, and its SHA256SUMS is beside it.
set -euo pipefail
build=$1 date=$2
out=$(mktemp -d)
# The verdict is the test's: a failure to clean up is reported, never turned
# into a failure of a test that passed (under set -e a failing command in the
# EXIT trap would become the script's status).
trap 'rm -rf "$out" || echo "could not remove $out" >&2' EXIT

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
dpkg-deb -x "$deb" "$out/root"
program=$out/root/usr/bin/yomisuke

# The package that holds a file of this system. Package names change between
# releases (libqt6core6 became libqt6core6t64 in Debian 13), so a dependency is
# checked by what the program loads: the package holding each file it needs.
# dpkg knows a file by the path its package gave, /lib or /usr/lib.
owner() {
    local path alias
    path=$(realpath -m "$1")
    case $path in /usr/*) alias=${path#/usr} ;; *) alias=/usr$path ;; esac
    { dpkg -S "$path" || dpkg -S "$alias"; } 2>/dev/null | head -1 | sed 's/[:,].*//'
}
needed_files=()
# Every library the program is linked with, as the dynamic linker finds it.
while read -r library; do
    path=$(ldd "$program" | awk -v name="$library" '$1 == name { print $3 }')
    [ -n "$path" ] || { echo "the dynamic linker does not find $library"; exit 1; }
    needed_files+=("$path")
done < <(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
# What Qt loads as it runs: the Wayland platform, Qt's Japanese texts (the
# field's menu, the error box) and the font the window asks for.
# Qt's folders on Debian: plugins beside its libraries, translations under /usr/share.
qt_plugins=$(dirname "$(realpath "$(ldd "$program" | awk '$1 ~ /^libQt6Core/ { print $3 }')")")/qt6/plugins
needed_files+=("$(ls "$qt_plugins"/platforms/libqwayland*.so | head -1)")
needed_files+=(/usr/share/qt6/translations/qtbase_ja.qm)
needed_files+=("$(fc-match -f '%{file}' IPAGothic)")
for file in "${needed_files[@]}"; do
    package=$(owner "$file")
    [ -n "$package" ] || { echo "no package holds $file"; exit 1; }
    grep -qxF "$package" <<<"$names" || { echo "missing dependency: $package (for $file)"; exit 1; }
done
echo "dependencies cover: $(for file in "${needed_files[@]}"; do owner "$file"; done | sort -u | tr '\n' ' ')"

# Recommended: Qt's GTK platform theme, through which GTK desktops give the
# window their colours. Not installed on every machine that runs this, so it
# is known by what apt says of it: a platform theme built from the same
# source as the Qt library the program links, whatever a release names them.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
gui_library=$(ldd "$program" | awk '$1 ~ /^libQt6Gui/ { print $3 }')
qt_source=$(dpkg-query -W -f '${source:Package}' "$(owner "$gui_library")")
gtk_theme=
for package in $(tr ',' '\n' <<<"$recommends" | awk '{print $1}'); do
    record=$(apt-cache show --no-all-versions "$package" 2>/dev/null) || continue
    source=$(awk '/^Source:/ { print $2; exit }' <<<"$record")
    if [ "${source:-$package}" = "$qt_source" ] &&
        grep -qiE '^Description(-[a-z_A-Z]+)?: .*GTK.*platform theme' <<<"$record"; then
        gtk_theme=$package
    fi
done
if [ -z "$gtk_theme" ]; then
    # apt knows packages it has lists for: without any (a system whose lists
    # were cleaned), nothing can be said of a package that is not installed.
    if [ -z "$(apt-cache dumpavail 2>/dev/null | head -1)" ]; then
        echo "apt has no package lists: Recommends ($recommends) not checked"
    else
        echo "no recommended package is Qt's GTK platform theme (from $qt_source)"; exit 1
    fi
fi
# Where the theme is installed, the package that holds it is the one recommended.
gtk_plugin=$qt_plugins/platformthemes/libqgtk3.so
if [ -e "$gtk_plugin" ]; then
    [ "$(owner "$gtk_plugin")" = "$gtk_theme" ] || { echo "$gtk_plugin is not in $gtk_theme"; exit 1; }
fi
[ -z "$gtk_theme" ] || echo "Qt's GTK platform theme: $gtk_theme (from $qt_source)"

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
for path in ./usr/bin/yomisuke ./usr/share/applications/jp.yomisuke.Yomisuke.desktop \
            ./usr/share/metainfo/jp.yomisuke.Yomisuke.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/jp.yomisuke.Yomisuke.svg \
            ./usr/share/man/man1/yomisuke.1.gz ./usr/share/doc/yomisuke/copyright \
            ./usr/share/doc/yomisuke/changelog.gz; do
    grep -qx "$path" <<<"$files" || { echo "missing from the package: $path"; exit 1; }
done
[ "$(wc -l <<<"$files")" = 14 ] || { echo "unexpected files:"; echo "$files"; exit 1; }

# lintian, with pedantic and informational tags shown; an error or
# a warning fails. (Run as root it warns about that on stderr, not as a tag.)
report=$(lintian --pedantic --display-info --display-experimental "$deb")
[ -z "$report" ] || echo "$report"
# lintian 2.122 (Debian 13) warns of any finding of AppStream's validator, the
# missing homepage included (README): that warning stands only while the
# validator itself finds nothing else in the packaged metainfo.
metainfo_findings=$(appstreamcli validate --no-net \
    "$out/root/usr/share/metainfo/jp.yomisuke.Yomisuke.metainfo.xml" 2>&1 |
    grep -E '^[EW]: ' | grep -vE '^W: [^ ]+ url-homepage-missing$' || true)
[ -z "$metainfo_findings" ] || { echo "appstreamcli validate:"; echo "$metainfo_findings"; exit 1; }
warnings=$(grep '^[EW]: ' <<<"$report" | grep -v '^W: yomisuke: appstream-metadata-validation-failed ' || true)
[ -z "$warnings" ] || { echo "lintian reports errors or warnings"; exit 1; }

[ "$("$program" --version)" = "yomisuke $(dpkg-deb -f "$deb" Version)" ] ||
    { echo "the packaged program is not version $(dpkg-deb -f "$deb" Version)"; exit 1; }
# The program it killed is waited for: it must be gone before its files are.
env -u QT_QPA_PLATFORM "$(dirname "$0")/xvfb" -- sh -c '
    "$1" & pid=$!
    window=$("$2" $pid) && [ "$(xdotool getwindowname "$window")" = "ヨミスケVer.1.04" ]
    found=$?
    kill $pid
    wait $pid
    exit $found' sh "$program" "$(dirname "$0")/wait_for_window"
echo "package: passed"
