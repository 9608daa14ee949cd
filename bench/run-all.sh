#!/usr/bin/env bash
# Runs every benchmark in bench/ and prints each one's ratio lines (the whole output of each
# goes to a log in the temporary folder named at the end).
# Usage: bench/run-all.sh [build folder]
set -uo pipefail
build=${1:-build}
bench=$(cd "$(dirname "$0")" && pwd)
logs=$(mktemp -d /tmp/verbex-bench.XXXXXX)
run() { # name, command...
    local name=$1
    shift
    echo "== $name"
    "$@" >"$logs/$name.log" 2>&1 || echo "   (exit $?)"
    grep -E 'ratio|[a-z] / [a-z]|A/B|skipped|^BM_' "$logs/$name.log" | sed 's/^/   /'
}
# The scan beside the floor on one core and on four, as the goals are set.
. "$bench/cpus.sh"
if can_pin 4; then
    run scan_vs_floor_1_core taskset -c "$(first_cpus 1)" "$build/bench/scan_vs_floor"
    run scan_vs_floor_4_cores taskset -c "$(first_cpus 4)" "$build/bench/scan_vs_floor"
else
    run scan_vs_floor "$build/bench/scan_vs_floor"
fi
run scan_long_run "$bench/scan_long_run.sh" "$build"
run verbex_scan_vs_floor "$bench/verbex_scan_vs_floor.sh" "$build"
run scan_documents_bench "$build/bench/scan_documents_bench"
run scan_window_bench env QT_QPA_PLATFORM=offscreen "$build/bench/scan_window_bench"
run scan_modules_bench "$build/bench/scan_modules_bench"
run bench_doc_wordproc "$build/bench/bench_doc_wordproc"
run bench_wordproc "$build/bench/bench_wordproc"
run bench_formats_wordproc "$build/bench/bench_formats_wordproc"
run finder_walk_vs_find "$bench/finder_walk_vs_find.sh" "$build/bench/finder_walk"
run compare_vs_cmp_diff "$bench/compare_vs_cmp_diff.sh" "$build/bench/compare_headless"
run document_compare_vs_wdiff "$bench/document_compare_vs_wdiff.sh" \
    "$build/bench/document_compare_headless"
echo "full outputs: $logs"
