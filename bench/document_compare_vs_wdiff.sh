#!/usr/bin/env bash
# The word processor's document compare next to wdiff(1) and `git diff --no-index
# --word-diff` on the same two texts: 10,000 paragraphs (about 1 MB) each, the second with
# 1 % of its words replaced at random places. The engine opens both, compares them and writes
# the compared document as a .docx with tracked changes; the tools write their word diff to
# /dev/null. Files are generated once in /tmp/verbex-document-compare-bench. Where
# farm-bench is installed it times each pair (engine, tool) RUNS times in turn and prints
# medians, peaks and the paired ratio; elsewhere every command runs RUNS times after a
# warm-up and the best wall time and the peak resident memory (from /usr/bin/time -v, to
# 10 ms) are shown with the ratios engine/tool.
# Usage: bench/document_compare_vs_wdiff.sh [path/to/document_compare_headless] [runs]
set -euo pipefail

engine=${1:-build/bench/document_compare_headless}
runs=${2:-5}
dir=/tmp/verbex-document-compare-bench

mkdir -p "$dir"
if [ ! -f "$dir/.complete-v1" ]; then
    python3 - "$dir/first.txt" "$dir/second.txt" <<'PY'
import random, sys
random.seed(11)
syllables = ["ver", "bex", "lo", "rem", "ip", "sum", "do", "lor", "sit", "amet", "con", "sec",
             "tur", "adi", "pis", "cing", "elit", "sed", "eius", "mod", "tem", "por"]
vocabulary = sorted({"".join(random.choice(syllables) for _ in range(random.randint(1, 3)))
                     for _ in range(4000)})
paragraphs = []
for _ in range(10_000):
    words, length = [], 0
    while length < 95:
        word = random.choice(vocabulary)
        words.append(word)
        length += len(word) + 1
    paragraphs.append(words)
changed = [list(words) for words in paragraphs]
places = [(p, w) for p, words in enumerate(changed) for w in range(len(words))]
for p, w in random.sample(places, len(places) // 100):
    old = changed[p][w]
    while changed[p][w] == old:
        changed[p][w] = random.choice(vocabulary)
for path, text in ((sys.argv[1], paragraphs), (sys.argv[2], changed)):
    with open(path, "w", encoding="ascii", newline="\r\n") as out:
        for words in text:
            out.write(" ".join(words).capitalize() + ".\n")
PY
    touch "$dir/.complete-v1"
fi

first=$dir/first.txt
second=$dir/second.txt
echo "two texts of $(wc -l <"$first") paragraphs, $(stat -c %s "$first") and" \
    "$(stat -c %s "$second") bytes, $(wc -w <"$first") words"
"$engine" "$first" "$second" || true

if command -v farm-bench >/dev/null; then
    for tool in "wdiff $first $second" "git diff --no-index --word-diff $first $second"; do
        echo "== document compare (A) next to: $tool (B)"
        farm-bench -n "$runs" --vs "$tool" -- "$engine" "$first" "$second" "$dir/compared.docx" |
            grep -E 'wall|peak'
    done
    exit 0
fi

# shellcheck source=bench/timing.sh
source "$(dirname "$0")/timing.sh"
echo "best of $runs"
compared=$(best_run "$engine" "$first" "$second" "$dir/compared.docx")
wdiffed=$(best_run wdiff "$first" "$second")
gitted=$(best_run git diff --no-index --word-diff "$first" "$second")
show "document compare" "$compared"
show "wdiff" "$wdiffed"
show "git --word-diff" "$gitted"
ratio "document compare / wdiff" "$compared" "$wdiffed"
ratio "document compare / git word diff" "$compared" "$gitted"
