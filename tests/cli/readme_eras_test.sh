#!/usr/bin/env bash
# The README's example of --eras: its command, run with the built converter, writes the lines
# the README shows under it.
# Usage: readme_eras_test.sh README CONVERTER
set -uo pipefail
readme=$1 converter=$2
block=$(awk '/^### The table of eras/ {s = 1} s && /^```sh/ {b = 1; next} b && /^```/ {exit} b' "$readme")
command=$(head -n 1 <<<"$block")
expected=$(tail -n +2 <<<"$block")
case "$command" in nurukata-convert\ --eras*) ;; *) echo "FAILED: no --eras example in the README"; exit 1 ;; esac
actual=$(PATH="$(dirname "$converter"):$PATH" bash -c "$command")
if [ "$actual" != "$expected" ]; then
  echo "FAILED: the README's --eras example"; diff <(echo "$expected") <(echo "$actual"); exit 1
fi
