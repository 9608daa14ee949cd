#!/usr/bin/env bash
# shellcheck disable=SC2034 # command arrays are handed to `paired` by name
# The compare window's engines next to cmp(1) and diff(1), each on two identical files:
#   binary compare of two 1 GiB files next to `cmp`;
#   text compare (exact mode) of two 1,000,000-line files next to `cmp` and `diff`.
# Files are generated once in /tmp/verbex-compare-bench. Each row is the median of paired
# runs (engine, tool, engine, tool ...) of whole processes after a warm-up read, so all read
# from the page cache, and the median of their run-by-run ratios engine/tool; the peak
# resident memory of one run of each follows.
# Usage: bench/compare_vs_cmp_diff.sh [path/to/compare_headless] [runs]
set -euo pipefail

engine=${1:-build/bench/compare_headless}
runs=${2:-7}
dir=/tmp/verbex-compare-bench

mkdir -p "$dir"
if [ ! -f "$dir/.complete-v1" ]; then
    # 1 GiB of pseudo-random bytes, and a copy.
    head -c $((1024 * 1024 * 1024)) /dev/urandom >"$dir/binary1"
    cp "$dir/binary1" "$dir/binary2"
    # 1,000,000 CR LF lines of 40 to 80 characters, and a copy.
    python3 - "$dir/text1" <<'PY'
import random, sys
random.seed(7)
words = ["alpha", "beta", "gamma", "delta", "epsilon", "verbex", "compare", "record", "column"]
with open(sys.argv[1], "wb") as out:
    for n in range(1, 1_000_001):
        line = f"{n:07d} "
        while len(line) < 40 + n % 41:
            line += random.choice(words) + " "
        out.write(line.rstrip().encode() + b"\r\n")
PY
    cp "$dir/text1" "$dir/text2"
    touch "$dir/.complete-v1"
fi

# shellcheck source=bench/paired_timing.sh
source "$(dirname "$0")/paired_timing.sh"

binary_engine=("$engine" binary "$dir/binary1" "$dir/binary2")
binary_cmp=(cmp "$dir/binary1" "$dir/binary2")
text_engine=("$engine" text "$dir/text1" "$dir/text2")
text_cmp=(cmp "$dir/text1" "$dir/text2")
text_diff=(diff "$dir/text1" "$dir/text2")

echo "binary: two identical files of $(stat -c %s "$dir/binary1") bytes;" \
    "text: two identical files of $(wc -l <"$dir/text1") lines, $(stat -c %s "$dir/text1") bytes;" \
    "$(nproc) processors; median of $runs paired runs"
echo "results: binary $("${binary_engine[@]}" || true), text $("${text_engine[@]}" | tail -1 || true)"
show_pair "binary compare" "cmp" "$(paired binary_engine binary_cmp)"
show_pair "text compare" "cmp" "$(paired text_engine text_cmp)"
show_pair "text compare" "diff" "$(paired text_engine text_diff)"
printf 'peak KiB: binary compare %s, cmp %s; text compare %s, cmp %s, diff %s\n' \
    "$(peak_kib "${binary_engine[@]}")" "$(peak_kib "${binary_cmp[@]}")" \
    "$(peak_kib "${text_engine[@]}")" "$(peak_kib "${text_cmp[@]}")" "$(peak_kib "${text_diff[@]}")"
