#!/usr/bin/env bash
# The zip holds the shipped program and a Japanese read-me that Notepad shows
# as written: UTF-8 with a byte-order mark, CRLF line ends.
set -euo pipefail
zip=$1 program=$2 version=$3
fail() { echo "$zip: $*"; exit 1; }
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT

(cd "$unpacked" && cmake -E tar xf "$zip")
diff -u <(printf '%s\n' ./README.txt ./yomisuke.exe) <(cd "$unpacked" && find . -mindepth 1 | LC_ALL=C sort) ||
    fail "holds other files"
cmp "$program" "$unpacked/yomisuke.exe" || fail "holds another program"

readme=$unpacked/README.txt
[ "$(head -c3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt: no byte-order mark"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "README.txt: not UTF-8"
[ "$(tr -cd '\n' <"$readme" | wc -c)" = "$(grep -c $'\r$' "$readme")" ] ||
    fail "README.txt: a line ends without CR"
text=$(tail -c +4 "$readme" | tr -d '\r')
[ "$(head -1 <<<"$text")" = "予想ソフト「ヨミスケ」Ver.$version" ] || fail "README.txt: another title"
for word in START STOP RESET 保存 Copyright; do
    grep -q "$word" <<<"$text" || fail "README.txt says nothing of $word"
done
echo "windows zip: passed"
