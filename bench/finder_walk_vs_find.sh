#!/usr/bin/env bash
# shellcheck disable=SC2034 # command arrays are handed to `paired` by name
# The file finder's walk next to `find DIR -name PATTERN` on one generated tree:
# 100,000 files in 1,000 folders (10 folders each holding 99 more; 100 files in each of the
# 1,000, a quarter of them *.doc).
# Each row is the median of paired runs (walk, find, walk, find ...) of whole processes and
# the median of their run-by-run ratios.
# Usage: bench/finder_walk_vs_find.sh [path/to/finder_walk] [runs]
set -euo pipefail

walker=${1:-build/bench/finder_walk}
runs=${2:-11}
tree=/tmp/verbex-finder-bench
pattern='*.doc'

if [ ! -f "$tree/.complete-v2" ]; then
    rm -rf "$tree"
    mkdir -p "$tree"
    # One Python process writes the whole tree; far quicker than a shell loop.
    python3 - "$tree" <<'PY'
import os, sys
root = sys.argv[1]
extensions = ["doc", "txt", "rtf", "bas"]
folders = []
for a in range(10):
    top = os.path.join(root, f"d{a}")
    folders.append(top)
    folders.extend(os.path.join(top, f"s{b:02d}") for b in range(99))
for folder in folders:
    os.makedirs(folder, exist_ok=True)
    for f in range(100):
        name = f"file{f:03d}.{extensions[f % 4]}"
        with open(os.path.join(folder, name), "wb") as out:
            out.write(b"x" * (f % 7))
PY
    touch "$tree/.complete-v2"
fi

folders=$(find "$tree" -mindepth 1 -type d | wc -l)
files=$(find "$tree" -type f ! -name '.complete*' | wc -l)

# shellcheck source=bench/paired_timing.sh
source "$(dirname "$0")/paired_timing.sh"

# The walk and find must list the same files.
read -r walk_matches _ < <("$walker" "$tree" "$pattern" 1)
find_matches=$(find "$tree" -name "$pattern" | wc -l)

# Whole processes, each walking once: the walk reads every match's length as a search does,
# find -name does not; find -printf %s reads the lengths too.
walk=("$walker" "$tree" "$pattern" 1)
find_names=(find "$tree" -name "$pattern")
find_sized=(find "$tree" -name "$pattern" -printf '%s %p\n')

echo "tree: $files files in $folders folders under $tree, pattern $pattern; $(nproc) processors;" \
    "median of $runs paired runs"
echo "matches: finder walk $walk_matches, find -name $find_matches"
show_pair "finder walk" "find -name" "$(paired walk find_names)"
show_pair "finder walk" "find -name -printf %s" "$(paired walk find_sized)"
