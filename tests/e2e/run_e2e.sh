#!/usr/bin/env bash
# Runs one scripted session, NAME.keys, headless in a fresh temporary directory and
# compares what it printed with NAME.out and its exit status with NAME.status (default 0).
# Beside the script, optional:
#   NAME.env     environment assignments, one per line (MIRADOX_ADAPTER=mono ...)
#   NAME.in/     files copied into the directory before the run (a MIRSET, a DATA file)
#   NAME.fifo    names of FIFOs made in the directory before the run, one per line
#   NAME.expect/ files the run must leave, compared byte for byte
# MIRADOX_UPDATE_GOLDEN=1 rewrites NAME.out, NAME.status and the files in NAME.expect/.
set -u
bin=$(realpath "$1")
script=$(realpath "$2")
dir=$(dirname "$script")
name=$(basename "$script" .keys)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -d "$dir/$name.in" ] && cp -r "$dir/$name.in/." "$work/"
if [ -f "$dir/$name.fifo" ]; then
  while read -r f; do [ -n "$f" ] && mkfifo "$work/$f"; done <"$dir/$name.fifo"
fi
env_args=()
[ -f "$dir/$name.env" ] && mapfile -t env_args < <(grep -v '^#' "$dir/$name.env" | grep .)
expected_status=0
[ -f "$dir/$name.status" ] && expected_status=$(cat "$dir/$name.status")

(cd "$work" && env -u MIRADOX_GRAPHICS MIRADOX_ADAPTER=vga MIRADOX_STORE_KB=16384 \
   "${env_args[@]}" timeout 120 "$bin" --script "$script" >"$work/.stdout" 2>"$work/.stderr")
status=$?

if [ "${MIRADOX_UPDATE_GOLDEN:-}" = 1 ]; then
  cp "$work/.stdout" "$dir/$name.out"
  if [ "$status" = 0 ]; then rm -f "$dir/$name.status"; else echo "$status" >"$dir/$name.status"; fi
  if [ -d "$dir/$name.expect" ]; then
    (cd "$dir/$name.expect" && find . -type f) | while read -r f; do cp "$work/$f" "$dir/$name.expect/$f"; done
  fi
  exit 0
fi

fail=0
if ! diff -u "$dir/$name.out" "$work/.stdout"; then fail=1; fi
if [ "$status" != "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"; cat "$work/.stderr"; fail=1
fi
if [ -d "$dir/$name.expect" ]; then
  while read -r f; do
    if ! cmp "$dir/$name.expect/$f" "$work/$f"; then fail=1; fi
  done < <(cd "$dir/$name.expect" && find . -type f)
fi
# Every PostScript file a session leaves must render in Ghostscript without error.
if command -v gs >/dev/null; then
  for ps in "$work"/*.ps "$work"/*.PS; do
    [ -f "$ps" ] || continue
    if ! out=$(gs -dSAFER -dBATCH -dNOPAUSE -dQUIET -sDEVICE=nullpage "$ps" 2>&1) || [ -n "$out" ]; then
      echo "Ghostscript could not render $(basename "$ps"):"; echo "$out"; fail=1
    fi
  done
fi
# Every HP-GL file must be read by hp2xx.
if command -v hp2xx >/dev/null; then
  for plt in "$work"/*.hpgl; do
    [ -f "$plt" ] || continue
    if ! out=$(hp2xx -q -m png -f "$work/.hp2xx.png" "$plt" 2>&1); then
      echo "hp2xx could not read $(basename "$plt"):"; echo "$out"; fail=1
    fi
  done
fi
exit $fail
