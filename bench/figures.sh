#!/usr/bin/env bash
# The figure devices against gnuplot's cairo and SVG terminals: one curve of ROWS points
# with a marker at every point, through `miradox plot` (PDF, SVG, PNG at 150 dpi) and
# through gnuplot's pdfcairo, svg and pngcairo ("with linespoints"), whole processes
# interleaved, best CPU time (user + system) of REPEATS runs each. Both read the curve from
# their own text file; MIRADOX's is a DATA file it writes itself from the same numbers.
#
#   bench/figures.sh [ROWS [REPEATS]]      default 1000000 rows, 3 repeats
#
# The drawing alone, without the reading, is bench_device_figure's (make bench).
set -u
rows=${1:-1000000}
reps=${2:-3}
source "$(dirname "$0")/headless.sh"

# A wave across the default axes (0..10 both ways), so that all of it is drawn.
awk -v n="$rows" 'BEGIN { for (i = 1; i <= n; i++) { x = 10.0 * i / n;
  printf "%.6f %.6f\n", x, 5 + 4 * exp(-0.2 * x) * sin(6 * x) } }' >curve.txt

# Import the text into table 1, give curve 1 square markers (the eleventh field of its
# row), and store the DATA and PLOT PARAMETERS files.
printf '%s' 'FRcurve.txt<F4>1<Enter>N<Enter>0<Enter>0<Enter>1<Enter>S<Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab>4<F10>FWcurve.dat<Enter>curve.plt<F10>QN' >make.keys
"$bin" --script make.keys >make.screen 2>&1
[ -s curve.dat ] && [ -s curve.plt ] || { echo "MIRADOX wrote no curve.dat / curve.plt" >&2; exit 1; }

have_gnuplot=0
command -v gnuplot >/dev/null && have_gnuplot=1
terminal() {
  case $1 in pdf) echo pdfcairo ;; svg) echo svg ;; png) echo "pngcairo size 1242,956" ;; esac
}
run() {  # side, format
  if [ "$1" = MIRADOX ]; then
    "$bin" plot curve.dat curve.plt -o "m.$2"
  else
    gnuplot -e "set terminal $(terminal "$2"); set output 'g.$2'; plot 'curve.txt' with linespoints pt 4"
  fi
}
cpu() {  # CPU seconds of one run
  local TIMEFORMAT='%3U %3S'
  { time run "$1" "$2" >/dev/null 2>&1; } 2>.t
  awk '{ printf "%.3f\n", $1 + $2 }' .t
}

declare -A best
for ((r = 1; r <= reps; r++)); do
  for f in pdf svg png; do
    for side in MIRADOX gnuplot; do
      [ $side = gnuplot ] && [ $have_gnuplot = 0 ] && continue
      c=$(cpu $side $f)
      if [ -z "${best[$f|$side]:-}" ] || awk -v a="$c" -v b="${best[$f|$side]}" 'BEGIN { exit !(a < b) }'; then
        best[$f|$side]=$c
      fi
    done
  done
done

echo "$rows points with markers, best CPU seconds of $reps interleaved runs (load $(cut -d' ' -f1 /proc/loadavg))"
printf '%-5s %10s %10s %8s %12s %12s\n' format MIRADOX gnuplot ratio MIRADOX-bytes gnuplot-bytes
for f in pdf svg png; do
  m=${best[$f|MIRADOX]}
  g=${best[$f|gnuplot]:--}
  ratio=-
  [ "$g" != - ] && ratio=$(awk -v a="$m" -v b="$g" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  printf '%-5s %10s %10s %8s %12s %12s\n' $f "$m" "$g" "$ratio" "$(stat -c %s m.$f 2>/dev/null || echo -)" \
    "$(stat -c %s g.$f 2>/dev/null || echo -)"
done
