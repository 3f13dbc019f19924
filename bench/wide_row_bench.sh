#!/bin/sh
# Wide cover rows: one .names row ANDing k inputs named i0 .. i(k-1) (whose names sort apart
# from their numbers: i10 before i2), read and written as C alone, then as all nine targets at
# -O0, -O1 and -O2, by each nelvor program given (an old and a new build, say), in turn.
#
#   sh bench/wide_row_bench.sh [-r RUNS] [-k "WIDTHS"] NELVOR [NELVOR...]
#
# Each figure is the median of RUNS runs (3 by default): processor seconds and peak MiB, from
# bench/timed_run.cpp (compiled with c++). A run stopped after 120 s, or ending with a non-zero
# status (a BDD past the node budget), gives "-".
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
runs=3
widths="1000 4000 16000"
while getopts r:k: o; do
    case $o in
    r) runs=$OPTARG ;;
    k) widths=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-r RUNS] [-k \"WIDTHS\"] NELVOR [NELVOR...]" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -O2 -o "$work/timed_run" "$here/bench/timed_run.cpp" || exit 1

# the circuit of one width
circuit() {
    awk -v k="$1" 'BEGIN {
        names = ""; row = "";
        for (i = 0; i < k; i++) { names = names " i" i; row = row "1" }
        print ".model w"; print ".inputs" names; print ".outputs y";
        print ".names" names " y"; print row " 1"; print ".end" }' >"$work/w.blif"
}

# median of the first (seconds) and second (KiB) fields of the lines of a file
median() {
    sort -n "$1" | awk '{ s[NR] = $1; m[NR] = $2 } END {
        if (NR == 0) { print "- -"; exit }
        i = int((NR + 1) / 2); printf "%.3f %d\n", s[i], m[i] / 1024 }'
}

printf '| width | work |'
for n in "$@"; do printf ' %s s | MiB |' "$n"; done
echo
printf '|---|---|'
for n in "$@"; do printf -- '---:|---:|'; done
echo
for k in $widths; do
    circuit "$k"
    for level in c -O0 -O1 -O2; do
        if [ $level = c ]; then
            options="-c"
            printf '| %s | -c |' "$k"
        else
            options="$level -lustre -esterel -le -c -cs -vhdl -systemc -doc -latex"
            printf '| %s | all nine %s |' "$k" "$level"
        fi
        for n in "$@"; do
            : >"$work/times"
            r=0
            while [ $r -lt "$runs" ]; do
                (cd "$work" && DISPLAY= timeout -s KILL 120 "$work/timed_run" "$work/one" "$n" w $options)
                [ $? -eq 0 ] && cat "$work/one" >>"$work/times"
                r=$((r + 1))
            done
            m=$(median "$work/times")
            printf ' %s | %s |' "${m% *}" "${m#* }"
        done
        echo
    done
done
