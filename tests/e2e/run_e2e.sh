#!/usr/bin/env bash
# Runs one scripted session, NAME.keys, headless in a fresh temporary directory and
# compares what it printed with NAME.out and its exit status with NAME.status (default 0).
# Beside the script, optional:
#   NAME.env     environment assignments, one per line (MIRADOX_ADAPTER=mono ...)
#   NAME.in/     files copied into the directory before the run (a MIRSET, a DATA file)
#   NAME.fifo    names of FIFOs made in the directory before the run, one per line
#   NAME.make    a shell script run in the directory before the run, for inputs too
#                large to keep in the tree
#   NAME.expect/ files the run must leave, compared byte for byte
#   NAME.absent  names of files the run must not leave, one per line
#   NAME.same    pairs "I J" of printed screens (counted from 1), or of files the run
#                wrote, that must be identical, such as a screen before a pop-up and
#                after it closed
#   NAME.args    a shell command instead of a session: the program's arguments, one
#                per line (NAME.keys then only says what the story shows); what the
#                command writes to standard output and standard error is compared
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
if [ -f "$dir/$name.make" ]; then
  (cd "$work" && bash "$dir/$name.make") || { echo "$name.make failed"; exit 1; }
fi
env_args=()
[ -f "$dir/$name.env" ] && mapfile -t env_args < <(grep -v '^#' "$dir/$name.env" | grep .)
expected_status=0
[ -f "$dir/$name.status" ] && expected_status=$(cat "$dir/$name.status")

if [ -f "$dir/$name.args" ]; then
  mapfile -t run_args < <(grep -v '^#' "$dir/$name.args")
  (cd "$work" && env -u MIRADOX_GRAPHICS MIRADOX_ADAPTER=vga MIRADOX_STORE_KB=16384 \
     "${env_args[@]}" timeout 120 "$bin" "${run_args[@]}" >"$work/.stdout" 2>&1)
  status=$?
  : >"$work/.stderr"
else
(cd "$work" && env -u MIRADOX_GRAPHICS MIRADOX_ADAPTER=vga MIRADOX_STORE_KB=16384 \
   "${env_args[@]}" timeout 120 "$bin" --script "$script" >"$work/.stdout" 2>"$work/.stderr")
status=$?
fi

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
if [ -f "$dir/$name.absent" ]; then
  while read -r f; do
    if [ -n "$f" ] && [ -e "$work/$f" ]; then echo "the run left $f"; fail=1; fi
  done < <(grep -v '^#' "$dir/$name.absent")
fi
# Screens that must come back unchanged, checked on this run's own output.
if [ -f "$dir/$name.same" ]; then
  while read -r i j; do
    [ -n "${i:-}" ] || continue
    if [[ ! "$i" =~ ^[0-9]+$ ]]; then
      if ! cmp -s "$work/$i" "$work/$j" || [ ! -s "$work/$i" ]; then
        echo "files $i and $j differ (or are missing)"; fail=1
      fi
      continue
    fi
    a=$(awk -v n="$i" 'BEGIN{k=1} /^----$/{k++; next} k==n' "$work/.stdout")
    b=$(awk -v n="$j" 'BEGIN{k=1} /^----$/{k++; next} k==n' "$work/.stdout")
    if [ -z "$a" ] || [ "$a" != "$b" ]; then
      echo "screens $i and $j differ (or are missing)"; fail=1
    fi
  done < <(grep -v '^#' "$dir/$name.same")
fi
# A reader that is missing is a failure in CI, and a visible skip elsewhere.
reader_missing() {
  if [ "${CI:-}" = true ]; then echo "$1 not found: cannot check $2"; fail=1
  else echo "note: $1 not found, $2 not checked" >&2; fi
}
leaves() { compgen -G "$work/$1" >/dev/null; }
# Every PostScript file a session leaves must render in Ghostscript without error.
if ! command -v gs >/dev/null; then
  if leaves '*.ps' || leaves '*.PS'; then reader_missing Ghostscript "the PostScript files"; fi
else
  for ps in "$work"/*.ps "$work"/*.PS; do
    [ -f "$ps" ] || continue
    if ! out=$(gs -dSAFER -dBATCH -dNOPAUSE -dQUIET -sDEVICE=nullpage "$ps" 2>&1) || [ -n "$out" ]; then
      echo "Ghostscript could not render $(basename "$ps"):"; echo "$out"; fail=1
    fi
  done
fi
# Every HP-GL file must be read by hp2xx.
if ! command -v hp2xx >/dev/null; then
  if leaves '*.hpgl'; then reader_missing hp2xx "the HP-GL files"; fi
else
  for plt in "$work"/*.hpgl; do
    [ -f "$plt" ] || continue
    if ! out=$(hp2xx -q -m png -f "$work/.hp2xx.png" "$plt" 2>&1); then
      echo "hp2xx could not read $(basename "$plt"):"; echo "$out"; fail=1
    fi
  done
fi
# Every figure must be taken by its format's reader; in CI a missing reader is a failure.
need() {
  command -v "$1" >/dev/null && return 0
  if [ "${CI:-}" = true ]; then echo "reader $1 is missing"; fail=1; fi
  return 1
}
for f in "$work"/*.pdf; do
  [ -f "$f" ] || continue
  if need pdftoppm && ! out=$(pdftoppm -r 20 -png "$f" "$work/.pdfpage" 2>&1); then
    echo "pdftoppm could not render $(basename "$f"):"; echo "$out"; fail=1
  fi
done
for f in "$work"/*.svg; do
  [ -f "$f" ] || continue
  if need xmllint && ! out=$(xmllint --noout "$f" 2>&1); then
    echo "xmllint refused $(basename "$f"):"; echo "$out"; fail=1
  fi
  if need rsvg-convert && ! out=$(rsvg-convert -o "$work/.svg.png" "$f" 2>&1); then
    echo "rsvg-convert could not render $(basename "$f"):"; echo "$out"; fail=1
  fi
done
for f in "$work"/*.png; do
  [ -f "$f" ] || continue
  if need python3 && ! out=$(python3 "$(dirname "$0")/../../tools/png_decodes.py" "$f" 2>&1); then
    echo "$(basename "$f") does not decode: $out"; fail=1
  fi
done
exit $fail
