# Paired timing of the benchmark scripts (sourced, not run). Each expects $runs to be set.
# A command and its anchor run in turn (A B A B ...) after one warm-up each, so that both
# read from the page cache and a machine that speeds up or slows down meanwhile moves both;
# each is timed from its start to its exit with bash's own clock (no process is started to
# read it). The medians are given: one slow or one lucky run does not move them.
# shellcheck shell=bash disable=SC2154

now_us() {
    echo "${EPOCHREALTIME/./}"
}

median() {
    printf '%s\n' "$@" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# paired A B: A and B name arrays holding the two commands. Prints "a_seconds b_seconds
# ratio lowest_ratio highest_ratio": the median times of each, and the median, lowest and
# highest of the run-by-run ratios A/B.
paired() {
    local -n first=$1 second=$2
    "${first[@]}" >/dev/null 2>&1 || true
    "${second[@]}" >/dev/null 2>&1 || true
    local a=() b=() ratios=() t0 t1 t2
    for _ in $(seq "$runs"); do
        t0=$(now_us)
        "${first[@]}" >/dev/null 2>&1 || true
        t1=$(now_us)
        "${second[@]}" >/dev/null 2>&1 || true
        t2=$(now_us)
        a+=("$((t1 - t0))")
        b+=("$((t2 - t1))")
        ratios+=("$(echo "($t1 - $t0) / ($t2 - $t1)" | bc -l)")
    done
    local lowest highest
    lowest=$(printf '%s\n' "${ratios[@]}" | sort -g | head -1)
    highest=$(printf '%s\n' "${ratios[@]}" | sort -g | tail -1)
    echo "$(echo "$(median "${a[@]}") / 1000000" | bc -l) $(echo "$(median "${b[@]}") / 1000000" | bc -l)" \
        "$(median "${ratios[@]}") $lowest $highest"
}

# show_pair A_NAME B_NAME RESULT: one row of the table, from what `paired` printed.
show_pair() {
    local a b ratio lowest highest
    read -r a b ratio lowest highest <<<"$3"
    printf '%-24s %8.3f s   %-24s %8.3f s   ratio %5.2f  (runs %.2f to %.2f)\n' \
        "$1" "$a" "$2" "$b" "$ratio" "$lowest" "$highest"
}

# peak_kib COMMAND...: the largest resident size of one run, in KiB.
peak_kib() {
    local report kib
    report=$(mktemp)
    /usr/bin/time -f %M -o "$report" "$@" >/dev/null 2>&1 || true
    kib=$(tail -1 "$report")
    rm -f "$report"
    echo "$kib"
}
