#!/usr/bin/env bash
# Regenerates every expected file of tests/data with the Python model into a temporary folder and
# compares it byte for byte with the file kept in the repository. An expected file NAME.modeN.hrm
# is the output of mode N on NAME.hrm, taken from tests/data or else from examples.
# With a path to a built hrsmooth as argument, the tool's output is compared as well.
# Usage: tests/tools/check_golden.sh [HRSMOOTH]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
data="$root/tests/data"
model="$root/tests/tools/hrsmooth_model.py"
tool="${1:-}"
if [[ -n "$tool" ]]; then
  tool="$(cd "$(dirname "$tool")" && pwd)/$(basename "$tool")"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

checked=0
failed=0
for expected in "$data"/*.mode[0-9].hrm; do
  file="$(basename "$expected")"
  name="${file%.mode[0-9].hrm}"
  mode="${file%.hrm}"
  mode="${mode##*.mode}"
  input="$data/$name.hrm"
  [[ -f "$input" ]] || input="$root/examples/$name.hrm"
  if ! python3 "$model" "$mode" "$input" "$work/$file" >"$work/console" ||
    [[ "$(cat "$work/console")" != "status 0" ]]; then
    echo "FAIL $file: the model did not end with status 0"
    failed=$((failed + 1))
  elif ! cmp "$work/$file" "$expected"; then
    echo "FAIL $file: the model's output differs"
    failed=$((failed + 1))
  fi
  if [[ -n "$tool" ]]; then
    cp "$input" "$work/in.hrm"
    status=0
    (cd "$work" && "$tool" "$mode" in.hrm out.hrm >console) || status=$?
    if [[ $status -ne 0 || -s "$work/console" ]]; then
      echo "FAIL $file: hrsmooth ended with status $status, console: $(cat "$work/console")"
      failed=$((failed + 1))
    elif ! cmp "$work/out.hrm" "$expected"; then
      echo "FAIL $file: the output of hrsmooth differs"
      failed=$((failed + 1))
    fi
  fi
  checked=$((checked + 1))
done
echo "$checked expected files checked${tool:+ against the model and hrsmooth}, $failed failures"
[[ $failed -eq 0 && $checked -gt 0 ]]
