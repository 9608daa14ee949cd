#!/usr/bin/env bash
# The compare window's engines next to cmp(1) and diff(1), each on two identical files:
#   binary compare of two 1 GiB files next to `cmp`;
#   text compare (exact mode) of two 1,000,000-line files next to `cmp` and `diff`.
# Files are generated once in /tmp/verbex-compare-bench. Every tool runs RUNS times after a
# warm-up read, so all read from the page cache; the best wall time and the peak resident
# memory (from /usr/bin/time -v) are shown, and the ratios engine/tool.
# Usage: bench/compare_vs_cmp_diff.sh [path/to/compare_headless] [runs]
set -euo pipefail

engine=${1:-build/bench/compare_headless}
runs=${2:-3}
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

# shellcheck source=bench/timing.sh
source "$(dirname "$0")/timing.sh"

echo "binary: two identical files of $(stat -c %s "$dir/binary1") bytes;" \
    "text: two identical files of $(wc -l <"$dir/text1") lines, $(stat -c %s "$dir/text1") bytes;" \
    "best of $runs"
bin_engine=$(best_run "$engine" binary "$dir/binary1" "$dir/binary2")
bin_cmp=$(best_run cmp "$dir/binary1" "$dir/binary2")
txt_engine=$(best_run "$engine" text "$dir/text1" "$dir/text2")
txt_cmp=$(best_run cmp "$dir/text1" "$dir/text2")
txt_diff=$(best_run diff "$dir/text1" "$dir/text2")
show "binary compare" "$bin_engine"
show "cmp (binary)" "$bin_cmp"
show "text compare" "$txt_engine"
show "cmp (text)" "$txt_cmp"
show "diff (text)" "$txt_diff"
ratio "binary compare / cmp" "$bin_engine" "$bin_cmp"
ratio "text compare / cmp" "$txt_engine" "$txt_cmp"
ratio "text compare / diff" "$txt_engine" "$txt_diff"
