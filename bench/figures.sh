#!/usr/bin/env bash
# The figure devices against matplotlib (Agg, and its PDF and SVG back ends) and gnuplot's
# cairo and SVG terminals: one curve of ROWS points with a square marker at every point,
# through `miradox plot` (PDF, SVG, PNG at 150 dpi), matplotlib at the same pixel size and
# dpi, and gnuplot ("with linespoints"); whole processes interleaved, best CPU time
# (user + system) of REPEATS runs each, and each file's bytes. Every side reads the curve
# from a text file: MIRADOX from a DATA file it writes itself from the same numbers.
#
#   bench/figures.sh [ROWS [REPEATS [CURVES]]]   default 1000000 points, 3 repeats,
#                                                CURVES "noisy smooth"
#
# The noisy curve is a measurement as a logger writes it: a damped wave with +-0.1 of
# noise across the default axes (0..10 both ways). The smooth one is the wave alone.
# A peer that is not installed is reported and skipped. The drawing alone, without the
# reading, is bench_device_figure's (make bench).
set -u
rows=${1:-1000000}
reps=${2:-3}
curves=${3:-noisy smooth}
source "$(dirname "$0")/headless.sh"

have_gnuplot=0
command -v gnuplot >/dev/null && have_gnuplot=1
have_mpl=0 py=python3
for p in python3 /usr/bin/python3; do
  if command -v "$p" >/dev/null && "$p" -c 'import matplotlib, numpy' 2>/dev/null; then py=$p; have_mpl=1; break; fi
done
have_pandas=0
"$py" -c 'import pandas' 2>/dev/null && have_pandas=1
[ $have_gnuplot = 1 ] || echo "gnuplot is not installed: skipped"
[ $have_mpl = 1 ] || echo "matplotlib (python3-matplotlib, python3-numpy) is not installed: skipped"

make_curve() {  # kind
  local noise=0
  [ "$1" = noisy ] && noise=0.1
  awk -v n="$rows" -v a="$noise" 'BEGIN { srand(5); for (i = 1; i <= n; i++) { x = 10.0 * i / n;
    printf "%.6f %.6f\n", x, 5 + 4 * exp(-0.2 * x) * sin(6 * x) + a * (2 * rand() - 1) } }' >curve.txt
  # Import the text into table 1, give curve 1 square markers (the eleventh field of its
  # row), and store the DATA and PLOT PARAMETERS files.
  rm -f curve.dat curve.plt MIRSET
  printf '%s' 'FRcurve.txt<F4>1<Enter>N<Enter>0<Enter>0<Enter>1<Enter>S<Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab>4<F10>FWcurve.dat<Enter>curve.plt<F10>QN' >make.keys
  "$bin" --script make.keys >make.screen 2>&1
  [ -s curve.dat ] && [ -s curve.plt ] || { echo "MIRADOX wrote no curve.dat / curve.plt" >&2; exit 1; }
}

# The PNG's pixel size, from its header, for the peers to draw the same.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'; }

# matplotlib: a 0.5-point line and an unfilled 6-point square at every point.
cat >mpl.py <<'EOF'
import sys
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np
out, w, h, use_pandas = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == "1"
if use_pandas:
    import pandas as pd
    d = pd.read_csv("curve.txt", sep=" ", header=None, engine="c").to_numpy()
else:
    d = np.loadtxt("curve.txt")
fig = plt.figure(figsize=(w / 150, h / 150), dpi=150)
ax = fig.add_subplot()
ax.plot(d[:, 0], d[:, 1], "-s", linewidth=0.5, markersize=6, markeredgewidth=0.5,
        fillstyle="none")
ax.set_xlim(0, 10)
ax.set_ylim(0, 10)
fig.savefig(out, dpi=150)
EOF

terminal() {
  case $1 in pdf) echo pdfcairo ;; svg) echo svg ;; png) echo "pngcairo size $png_w,$png_h" ;; esac
}
run() {  # side, format
  case $1 in MIRADOX) rm -f "m.$2" ;; matplotlib) rm -f "p.$2" ;; gnuplot) rm -f "g.$2" ;; esac
  case $1 in
    MIRADOX) "$bin" plot curve.dat curve.plt -o "m.$2" ;;
    matplotlib) "$py" mpl.py "p.$2" "$png_w" "$png_h" "$have_pandas" ;;
    gnuplot) gnuplot -e "set terminal $(terminal "$2"); set output 'g.$2'; set xrange [0:10]; set yrange [0:10]; plot 'curve.txt' with linespoints pt 4" ;;
  esac
}
cpu() {  # CPU seconds of one run
  local TIMEFORMAT='%3U %3S'
  { time run "$1" "$2" >/dev/null 2>&1; } 2>.t
  awk '{ printf "%.3f\n", $1 + $2 }' .t
}
bytes() { stat -c %s "$1" 2>/dev/null || echo -; }
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-") print b; else if (b == "-") print a; else print (a + 0 < b + 0 ? a : b) }'; }

echo "load: $(uptime)"
for kind in $curves; do
  make_curve "$kind"
  run MIRADOX png >/dev/null 2>&1
  read -r png_w png_h <<<"$(png_size m.png)"
  sides=(MIRADOX)
  [ $have_mpl = 1 ] && sides+=(matplotlib)
  [ $have_gnuplot = 1 ] && sides+=(gnuplot)
  declare -A best=()
  for ((r = 1; r <= reps; r++)); do
    for f in pdf svg png; do
      for side in "${sides[@]}"; do
        c=$(cpu "$side" "$f")
        if [ -z "${best[$f|$side]:-}" ] || awk -v a="$c" -v b="${best[$f|$side]}" 'BEGIN { exit !(a < b) }'; then
          best[$f|$side]=$c
        fi
      done
    done
  done
  echo
  echo "$kind curve, $rows points with square markers, ${png_w}x${png_h} pixels at 150 dpi;" \
    "best CPU seconds of $reps interleaved runs (load $(cut -d' ' -f1 /proc/loadavg))"
  printf '%-5s %9s %10s %9s %8s %8s %12s %12s %12s %6s\n' format MIRADOX matplotlib gnuplot ratio goal \
    MIRADOX-B matplotlib-B gnuplot-B bytes
  for f in pdf svg png; do
    m=${best[$f|MIRADOX]}
    p=${best[$f|matplotlib]:--}
    g=${best[$f|gnuplot]:--}
    # PNG against matplotlib's Agg; PDF and SVG against the better of the two peers.
    if [ $f = png ]; then peer=$p; else peer=$(smaller "$p" "$g"); fi
    ratio=-
    [ "$peer" != - ] && ratio=$(awk -v a="$m" -v b="$peer" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    met=-
    [ "$ratio" != - ] && met=$(awk -v r="$ratio" 'BEGIN { print (r <= 0.3 ? "met" : "no") }')
    least=$(smaller "$(bytes p.$f)" "$(bytes g.$f)")
    fits=-
    [ "$least" != - ] && fits=$(awk -v a="$(bytes m.$f)" -v b="$least" 'BEGIN { print (a <= b ? "met" : "no") }')
    printf '%-5s %9s %10s %9s %8s %8s %12s %12s %12s %6s\n' $f "$m" "$p" "$g" "$ratio" "0.3 $met" \
      "$(bytes m.$f)" "$(bytes p.$f)" "$(bytes g.$f)" "$fits"
  done
  # Keep the pictures for a look side by side.
  if [ -n "${FIGURES_KEEP:-}" ]; then
    mkdir -p "$FIGURES_KEEP"
    for f in m.* p.* g.*; do [ -f "$f" ] && cp "$f" "$FIGURES_KEEP/$kind-$f"; done
  fi
done
