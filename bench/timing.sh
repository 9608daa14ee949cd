# Timing helpers of the benchmark scripts (sourced, not run). Each expects $runs to be set.
# shellcheck shell=bash

# best_run COMMAND...: prints "seconds peak_kib exit" for the fastest of $runs runs
# (the peak is the largest of the runs).
best_run() {
    "$@" >/dev/null 2>&1 || true # warm-up: the files come from the page cache afterwards
    local best_s= best_kib= code=
    for _ in $(seq "$runs"); do
        local report wall kib
        report=$(mktemp)
        set +e
        /usr/bin/time -v -o "$report" "$@" >/dev/null 2>&1
        code=$?
        set -e
        wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$report" |
            awk -F: '{ if (NF == 3) print $1 * 3600 + $2 * 60 + $3; else print $1 * 60 + $2 }')
        kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$report")
        rm -f "$report"
        if [ -z "$best_s" ] || [ "$(echo "$wall < $best_s" | bc -l)" = 1 ]; then
            best_s=$wall
        fi
        if [ -z "$best_kib" ] || [ "$kib" -gt "$best_kib" ]; then
            best_kib=$kib
        fi
    done
    echo "$best_s $best_kib $code"
}

show() {
    local seconds kib code
    read -r seconds kib code <<<"$2"
    printf '%-22s %8.3f s  peak %8d KiB  exit %s\n' "$1" "$seconds" "$kib" "$code"
}

ratio() {
    local a b
    a=$(echo "$2" | awk '{print $1}')
    b=$(echo "$3" | awk '{print $1}')
    printf '%-22s %8.2f\n' "$1" "$(echo "$a / $b" | bc -l)"
}
