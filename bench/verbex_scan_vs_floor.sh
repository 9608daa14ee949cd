#!/usr/bin/env bash
# verbex-scan --jobs 1 and --jobs 4 (Highlight and Save, 100 terms) on 200 .docx documents beside
# the floor program on the same documents (unzip, parse document.xml, write, re-zip; see
# scan_floor.h), each on fresh copies, best of RUNS: documents per second and the ratios.
# Usage: bench/verbex_scan_vs_floor.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-3}
corpus=$(awk -F= '/^VERBEX_CORPUS_DIR:PATH=/ {print $2}' "$build/CMakeCache.txt")
if [ -z "$corpus" ]; then
    echo "verbex_scan_vs_floor: skipped: set VERBEX_CORPUS_DIR"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pool=("$corpus"/docx/*.docx)
fresh() {
    rm -rf "$work/docs"
    mkdir -p "$work/docs"
    for ((i = 0; i < 200; i++)); do cp "${pool[i % ${#pool[@]}]}" "$work/docs/$(printf 'doc%04d' "$i").docx"; done
    chmod u+w "$work/docs"/*
}
words=(Lorem ipsum dolor table document the and text header footer comment image page field
       test bookmark list hyperlink section paragraph)
{ printf '%s\n' "${words[@]}"; for ((i = ${#words[@]}; i < 100; i++)); do echo "absent${i}term"; done; } >"$work/terms"

best() { # command...: the fastest wall-clock seconds of $runs runs, each on fresh copies
    local best_s= s
    for _ in $(seq "$runs"); do
        fresh
        local start end
        start=$(date +%s.%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s.%N)
        s=$(echo "$end - $start" | bc -l)
        if [ -z "$best_s" ] || [ "$(echo "$s < $best_s" | bc -l)" = 1 ]; then best_s=$s; fi
    done
    echo "$best_s"
}
floor_s=$(best sh -c "$build/bench/scan_floor $work/docs/*.docx")
one_s=$(best "$build/bin/verbex-scan" --terms "$work/terms" --jobs 1 --highlight --save "$work/docs")
four_s=$(best "$build/bin/verbex-scan" --terms "$work/terms" --jobs 4 --highlight --save "$work/docs")
echo "200 .docx documents, 100 terms, Highlight and Save; best of $runs; $(nproc) cores"
for row in "floor:$floor_s" "verbex-scan --jobs 1:$one_s" "verbex-scan --jobs 4:$four_s"; do
    printf '%-22s %8.3f s  %8.1f documents per second\n' "${row%%:*}" "${row##*:}" \
        "$(echo "200 / ${row##*:}" | bc -l)"
done
printf 'ratio verbex-scan --jobs 1 / floor: %.2f\n' "$(echo "$one_s / $floor_s" | bc -l)"
printf 'ratio verbex-scan --jobs 4 / floor: %.2f\n' "$(echo "$four_s / $floor_s" | bc -l)"
