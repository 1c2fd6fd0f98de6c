#!/usr/bin/env bash
# The zip holds the shipped program and a Japanese read-me that Notepad shows
# as written: UTF-8 with a byte-order mark, CRLF line ends.
set -euo pipefail
zip=$1 program=$2 version=$3
fail() { echo "$zip: $*"; exit 1; }
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT

(cd "$unpacked" && cmake -E tar xf "$zip")
diff -u <(printf '%s\n' ./NOTICES.txt ./README.txt ./yomisuke.exe) \
    <(cd "$unpacked" && find . -mindepth 1 | LC_ALL=C sort) || fail "holds other files"
cmp "$program" "$unpacked/yomisuke.exe" || fail "holds another program"

for name in README.txt NOTICES.txt; do
    file=$unpacked/$name
    [ "$(head -c3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$name: no byte-order mark"
    iconv -f UTF-8 -t UTF-8 "$file" >/dev/null || fail "$name: not UTF-8"
    [ "$(tr -cd '\n' <"$file" | wc -c)" = "$(grep -c $'\r$' "$file")" ] ||
        fail "$name: a line ends without CR"
done
# The notices of every runtime library linked into the program.
for library in MinGW-w64 winpthreads libstdc++ libgcc 'GCC RUNTIME LIBRARY EXCEPTION'; do
    grep -qF "$library" "$unpacked/NOTICES.txt" || fail "NOTICES.txt says nothing of $library"
done
text=$(tail -c +4 "$unpacked/README.txt" | tr -d '\r')
[ "$(head -1 <<<"$text")" = "予想ソフト「ヨミスケ」Ver.$version" ] || fail "README.txt: another title"
# It says which program it comes with: the zip's name ends in its architecture.
arch=${zip%.zip}
arch=${arch##*-}
for word in START STOP RESET 保存 Copyright NOTICES.txt "これは $arch 版です"; do
    grep -q "$word" <<<"$text" || fail "README.txt says nothing of $word"
done
echo "windows zip: passed"
