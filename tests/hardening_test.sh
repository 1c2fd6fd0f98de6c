#!/usr/bin/env bash
# The release program is a position-independent executable with full RELRO,
# a stack protector and fortified libc calls.
set -euo pipefail
program=$1
fail() { echo "$program: $*"; exit 1; }

readelf -h "$program" | grep -q 'Type:.*DYN' || fail "not position-independent"
readelf -d "$program" | grep -q 'FLAGS_1.*PIE' || fail "no PIE flag"
readelf -lW "$program" | grep -q GNU_RELRO || fail "no RELRO segment"
readelf -d "$program" | grep -qE 'BIND_NOW|FLAGS_1.*NOW' || fail "RELRO is only partial (no BIND_NOW)"
symbols=$(readelf --dyn-syms -W "$program")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -qE '__[a-z]+_chk@' <<<"$symbols" || fail "no fortified calls"
echo "hardening: passed"
