#!/usr/bin/env bash
# The file finder's walk next to `find DIR -name PATTERN` on one generated tree:
# 100,000 files in 1,000 folders (10 folders each holding 99 more; 100 files in each of the
# 1,000, a quarter of them *.doc).
# Usage: bench/finder_walk_vs_find.sh [path/to/finder_walk] [runs]
set -euo pipefail

walker=${1:-build/bench/finder_walk}
runs=${2:-5}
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

read -r walk_matches walk_seconds < <("$walker" "$tree" "$pattern" "$runs")

# Best wall time of `runs` runs of the command; its output's line count in `matches`.
best_of() {
    local best= seconds start end
    for _ in $(seq "$runs"); do
        start=$(date +%s.%N)
        matches=$("$@" | wc -l)
        end=$(date +%s.%N)
        seconds=$(echo "$end - $start" | bc -l)
        if [ -z "$best" ] || [ "$(echo "$seconds < $best" | bc -l)" = 1 ]; then
            best=$seconds
        fi
    done
    echo "$best $matches"
}

read -r best_find find_matches < <(best_of find "$tree" -name "$pattern")
# The walk also reads each match's length; find does the same with -printf %s.
read -r best_sized sized_matches < <(best_of find "$tree" -name "$pattern" -printf '%s %p\n')

echo "tree: $files files in $folders folders under $tree, pattern $pattern, best of $runs"
printf 'finder walk: %d matches in %.3f s\n' "$walk_matches" "$walk_seconds"
printf 'find -name : %d matches in %.3f s\n' "$find_matches" "$best_find"
printf 'find -name -printf %%s: %d matches in %.3f s\n' "$sized_matches" "$best_sized"
printf 'ratio walk/find: %.2f\n' "$(echo "$walk_seconds / $best_find" | bc -l)"
printf 'ratio walk/find with lengths: %.2f\n' "$(echo "$walk_seconds / $best_sized" | bc -l)"
