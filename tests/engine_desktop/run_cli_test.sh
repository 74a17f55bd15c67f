#!/usr/bin/env bash
# The desktop program's failures are loud and distinct: no display is one
# line from GLFW and exit 1, a bad option one line and exit 2.
# Usage: run_cli_test.sh SAMPLE WORKDIR
set -uo pipefail
sample=$1 work=$2
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY "$sample" --frames 1 --data-dir "$work/data" 2>"$work/err" >/dev/null
code=$?
[[ $code -eq 1 ]] || fail "without a display the exit code is $code, not 1"
[[ $(wc -l <"$work/err") -eq 1 ]] || fail "without a display stderr is not one line: $(cat "$work/err")"
grep -q DISPLAY "$work/err" || fail "the line does not name the missing display: $(cat "$work/err")"

for bad in "--bogus" "--size 12" "--frames 0" "--gl vulkan"; do
  # shellcheck disable=SC2086
  "$sample" $bad 2>"$work/err" >/dev/null
  code=$?
  [[ $code -eq 2 ]] || fail "'$bad' gives exit code $code, not 2"
  [[ $(wc -l <"$work/err") -eq 1 ]] || fail "'$bad' does not give one line: $(cat "$work/err")"
done
"$sample" --help >/dev/null || fail "--help does not exit 0"
echo "cli checks passed"
