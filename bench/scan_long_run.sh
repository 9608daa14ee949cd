#!/bin/sh
# The 2,000-document scan beside the 200-document one: per-document time of each block of 200
# (flat: the last block within 10 % of the first) and peak memory against the 200-document run.
# Run as Verbex runs on one core (no read-ahead, each save made before the next document) and
# on four (three read-ahead workers, saves made on writer threads); where taskset or four cores
# are missing, without and with three workers on the cores there are.
#   bench/scan_long_run.sh [build folder]
set -eu
build=${1:-build}
program="$build/bench/scan_long_run"
. "$(dirname "$0")/cpus.sh"
pinned=no
if can_pin 4; then pinned=yes; fi
for workers in 0 3; do
    if [ "$pinned" = yes ] && [ "$workers" = 0 ]; then
        run="taskset -c $(first_cpus 1)"; label="one core, no read-ahead"
    elif [ "$pinned" = yes ]; then
        run="taskset -c $(first_cpus 4)"; label="four cores, 3 read-ahead workers"
    else
        run=""; label="$workers read-ahead workers"
    fi
    short=$($run "$program" --documents 200 --workers "$workers")
    case "$short" in *skipped*) echo "$short"; exit 0 ;; esac
    long=$($run "$program" --documents 2000 --workers "$workers")
    echo "== $label"
    echo "200 documents:"; echo "$short" | sed 's/^/  /'
    echo "2,000 documents:"; echo "$long" | sed 's/^/  /'
    first=$(echo "$long" | awk '/^documents/ {print $4; exit}')
    last=$(echo "$long" | awk '/^documents/ {v=$4} END {print v}')
    peak200=$(echo "$short" | awk '/^peak memory/ {print $3}')
    peak2000=$(echo "$long" | awk '/^peak memory/ {print $3}')
    heap200=$(echo "$short" | awk '/^largest heap in use/ {print $5}')
    heap2000=$(echo "$long" | awk '/^largest heap in use/ {print $5}')
    awk -v f="$first" -v l="$last" -v p="$peak200" -v q="$peak2000" -v w="$label" 'BEGIN {
        printf "ratio last 200 / first 200 of 2,000 (%s): %.2f (goal <= 1.10)\n", w, l / f
        printf "ratio peak memory 2,000 / 200 (%s): %.2f (goal <= 1.20)\n", w, q / p }'
    if [ -n "$heap200" ] && [ -n "$heap2000" ]; then
        awk -v a="$heap200" -v b="$heap2000" -v w="$label" 'BEGIN {
            printf "ratio largest heap in use 2,000 / 200 (%s): %.2f\n", w, b / a }'
    fi
done
