#!/usr/bin/env bash
# MIRADOX against the tools an engineer would pick instead, on the same generated data:
# whole processes, CPU time (user + system), runs interleaved so that a busy machine
# slows every side alike; each command's best of REPEATS runs is compared.
#
#   bench/peers.sh [ROWS [REPEATS]]      default 1000000 rows, 3 repeats; ROWS up to
#                                        10000000 (the default store holds them)
#   PEERS_CALLGRIND=1 bench/peers.sh [ROWS]
#        instead: MIRADOX's instructions per row for each work (valgrind callgrind,
#        deterministic), start-up instructions taken off
#   PEERS_WORKS="hpgl pcl" bench/peers.sh ...   only these works
#
# Peers are used where installed and reported and skipped otherwise: gnuplot (start-up,
# eps, hpgl, pcl5, png), numpy (loadtxt, polyfit), pandas.read_csv (its C engine), R's
# data.table fread on one thread, and awk (a column sum). MIRADOX is build/miradox
# (MIRADOX_BIN overrides), run headless from key scripts with its default store budget.
set -u
rows=${1:-1000000}
reps=${2:-3}
source "$(dirname "$0")/headless.sh"

# ---- peers that are here
have_gnuplot=0; command -v gnuplot >/dev/null && have_gnuplot=1
have_awk=0; command -v awk >/dev/null && have_awk=1
numpy_python=""
for py in python3 /usr/bin/python3; do
  if command -v "$py" >/dev/null && "$py" -c 'import numpy' 2>/dev/null; then numpy_python=$py; break; fi
done
pandas_python=""
[ -n "$numpy_python" ] && "$numpy_python" -c 'import pandas' 2>/dev/null && pandas_python=$numpy_python
have_fread=0
command -v Rscript >/dev/null && Rscript -e 'library(data.table)' >/dev/null 2>&1 && have_fread=1
for peer in "gnuplot:$have_gnuplot" "numpy:${numpy_python:+1}" "pandas:${pandas_python:+1}" \
            "data.table:$have_fread"; do
  [ "${peer#*:}" = 1 ] || echo "peer ${peer%%:*} is not installed: skipped"
done
gnuplot_png=0
[ $have_gnuplot = 1 ] && gnuplot -e 'set terminal' 2>&1 | grep -qw png && gnuplot_png=1

# ---- data: x rising, a smooth y with a little noise, a third column
awk -v n="$rows" 'BEGIN { srand(11); for (i = 1; i <= n; i++) { x = 10.0 * i / n;
  printf "%.6f %.6f %.6f\n", x, sin(x) + 0.01 * rand(), x * x / 7 } }' >data.txt

# Key scripts. The import reads data.txt into table 1 (no header line, three columns);
# every other work starts by reading data.dat, which the import session writes.
keys() { printf '%s' "$2" >"$1.keys"; }
keys startup 'QN'
import='FRdata.txt<F4>1<Enter>N<Enter>0<Enter>0<Enter>1<Enter>'
keys import "${import}QN"
keys write "${import}FWdata.dat<Enter>NONE<F10>QN"
read_dat='FRdata.dat<Enter>NONE<F10>'
keys read "${read_dat}QN"
keys ps "${read_dat}C28<Enter>Dplot.ps<Enter><Enter>QN"
keys hpgl "${read_dat}C26<Enter>D<Enter>1<Enter><F10>plot.hpgl<Enter><Enter>L<Enter>xQN"
keys pcl "${read_dat}C29<Enter>D<Enter>1<Enter><F10>plot.pcl<Enter><Enter>L<Enter>xQN"
keys screen "${read_dat}DxQN"
# The import, then the plot on the screen: the peak memory of the two together.
keys importplot "${import}DxQN"
# Curve 1 as a least-squares fit (type 0) of degree 9; no fit information afterwards.
keys fit "${read_dat}S<Tab><Tab><Tab><Tab><Tab><Tab>0<Tab>9<Tab><F10>DxNQN"

# Each session starts in a fresh MIRSET-less state, and files it writes are removed first
# so that no overwrite question comes up.
mx() { rm -f MIRSET plot.ps plot.hpgl plot.pcl; "$bin" --script "$1.keys" >"$1.screen" 2>&1; }
# The DATA file every later work reads, written by MIRADOX itself.
mx write
[ -s data.dat ] || { echo "the import session wrote no data.dat:" >&2; tail -30 write.screen >&2; exit 1; }

gp() { gnuplot -e "set terminal $1; set output '$2'; plot 'data.txt' using 1:2 with lines" 2>/dev/null; }
np() { "$numpy_python" -c "import numpy as np; $1"; }

# ---- the works: name, MIRADOX command, then peers as "label|command"
declare -A mx_cmd peers
works=(startup startup4g import read ps hpgl pcl screen fit importplot)
[ -n "${PEERS_WORKS:-}" ] && read -r -a works <<<"$PEERS_WORKS"
chosen() { [[ " ${works[*]} " == *" $1 "* ]]; }
mx_cmd[startup]="mx startup"
mx_cmd[startup4g]="MIRADOX_STORE_KB=4194304 mx startup"
mx_cmd[import]="mx import"
mx_cmd[read]="mx read"
mx_cmd[ps]="mx ps"
mx_cmd[hpgl]="mx hpgl"
mx_cmd[pcl]="mx pcl"
mx_cmd[screen]="mx screen"
mx_cmd[fit]="mx fit"
mx_cmd[importplot]="mx importplot"
add_peer() { peers[$1]+="$2|$3"$'\n'; }
if [ $have_gnuplot = 1 ]; then
  add_peer startup "gnuplot -e exit" "gnuplot -e exit"
  add_peer startup4g "gnuplot -e exit" "gnuplot -e exit"
  add_peer ps "gnuplot eps" "gp 'postscript eps' g.eps"
  add_peer hpgl "gnuplot hpgl" "gp hpgl g.hpgl"
  add_peer pcl "gnuplot pcl5" "gp pcl5 g.pcl"
  [ $gnuplot_png = 1 ] && add_peer screen "gnuplot png" "gp png g.png"
fi
if [ -n "$numpy_python" ]; then
  add_peer import "numpy.loadtxt" "np \"np.loadtxt('data.txt')\""
  add_peer read "numpy.loadtxt" "np \"np.loadtxt('data.dat', skiprows=4, usecols=(1, 2, 3))\""
  add_peer fit "numpy loadtxt+polyfit" "np \"d = np.loadtxt('data.txt'); np.polyfit(d[:, 0], d[:, 1], 9)\""
fi
if [ -n "$pandas_python" ]; then
  add_peer import "pandas.read_csv" "np \"import pandas as pd; pd.read_csv('data.txt', sep=' ', header=None, engine='c')\""
fi
if [ $have_fread = 1 ]; then
  add_peer import "data.table fread, 1 thread" "Rscript -e \"suppressMessages(library(data.table)); setDTthreads(1); invisible(fread('data.txt'))\""
fi
[ $have_awk = 1 ] && add_peer import "awk column sum" "awk '{ s += \$2 } END { print s }' data.txt >/dev/null"

# The goals: work|peer label|largest ratio allowed; the issues', but for fread's, which is our own.
goals=("startup|gnuplot -e exit|1.5" "startup4g|gnuplot -e exit|1.5" "import|pandas.read_csv|0.2"
       "import|data.table fread, 1 thread|0.3" "import|numpy.loadtxt|0.3"
       "import|awk column sum|2" "read|numpy.loadtxt|0.3" "ps|gnuplot eps|0.5" "hpgl|gnuplot hpgl|0.5"
       "pcl|gnuplot pcl5|1" "screen|gnuplot png|0.3" "fit|numpy loadtxt+polyfit|0.3")

# CPU seconds and peak resident K bytes of one command, as "cpu rss".
measure() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f '%U %S %M' -o .t bash -c "$(declare -f mx gp np keys); bin='$bin'; numpy_python='$numpy_python'; $1" >/dev/null 2>&1
    awk '{ printf "%.3f %d\n", $1 + $2, $3 }' .t
  else
    local TIMEFORMAT='%3U %3S'
    { time eval "$1" >/dev/null 2>&1; } 2>.t
    awk '{ printf "%.3f 0\n", $1 + $2 }' .t
  fi
}

if [ "${PEERS_CALLGRIND:-0}" = 1 ]; then
  command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
  count() {  # instructions of one MIRADOX session
    rm -f MIRSET plot.ps plot.hpgl plot.pcl
    valgrind --tool=callgrind --callgrind-out-file=cg.out "$bin" --script "$1.keys" >/dev/null 2>&1
    callgrind_annotate cg.out 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }'
  }
  base=$(count startup)
  printf '%-10s %14s %12s\n' work instructions per-row
  printf '%-10s %14s %12s\n' startup "$base" -
  for w in import read ps hpgl pcl screen fit; do
    chosen "$w" || continue
    n=$(count "$w")
    printf '%-10s %14s %12.0f\n' "$w" "$n" "$(awk -v n="$n" -v b="$base" -v r="$rows" 'BEGIN { print (n - b) / r }')"
  done
  exit 0
fi

declare -A best rss
record() {  # key, "cpu rss"
  read -r c m <<<"$2"
  if [ -z "${best[$1]:-}" ] || awk -v a="$c" -v b="${best[$1]}" 'BEGIN { exit !(a < b) }'; then best[$1]=$c; fi
  if [ -z "${rss[$1]:-}" ] || [ "$m" -gt "${rss[$1]}" ]; then rss[$1]=$m; fi
}
for ((r = 1; r <= reps; r++)); do
  for w in "${works[@]}"; do
    record "$w|MIRADOX" "$(measure "${mx_cmd[$w]}")"
    while IFS='|' read -r label cmd; do
      [ -n "$label" ] && record "$w|$label" "$(measure "$cmd")"
    done <<<"${peers[$w]:-}"
  done
done

echo "$rows rows x 3 columns, best CPU of $reps interleaved runs; $(uptime)"
printf '%-10s %-26s %9s %9s %8s %7s  %s\n' work peer MIRADOX-s peer-s ratio goal met
for g in "${goals[@]}"; do
  IFS='|' read -r w label limit <<<"$g"
  chosen "$w" || continue
  m=${best[$w|MIRADOX]}
  p=${best[$w|$label]:-}
  if [ -z "$p" ]; then printf '%-10s %-26s %9s %9s %8s %7s  %s\n' "$w" "$label" "$m" - - "$limit" "peer not installed"; continue; fi
  ratio=$(awk -v a="$m" -v b="$p" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  met=$(awk -v r="$ratio" -v l="$limit" 'BEGIN { print (r <= l ? "yes" : "no") }')
  printf '%-10s %-26s %9s %9s %8s %7s  %s\n' "$w" "$label" "$m" "$p" "$ratio" "$limit" "$met"
done
if chosen importplot; then
  values=$((rows * 3 * 4))
  echo "peak resident memory of import + screen plot: $((${rss[importplot|MIRADOX]} / 1024)) MB" \
    "for $((values / 1048576)) MB of stored values," \
    "$(awk -v m="${rss[importplot|MIRADOX]}" -v v="$values" 'BEGIN { printf "%.2f", m * 1024 / v }')x (goal 2.5x)"
fi
if chosen fit; then
  # The goal was set at a million rows: 120 MB, and as much again for every further million.
  echo "peak resident memory (MB): MIRADOX read+plot+fit $((${rss[fit|MIRADOX]} / 1024))" \
    "(goal $(awk -v r="$rows" 'BEGIN { printf "%d", 120 * (r > 1000000 ? r / 1000000 : 1) }'))" \
    "${rss[screen|gnuplot png]:+, gnuplot png $((${rss[screen|gnuplot png]:-0} / 1024))}"
fi
