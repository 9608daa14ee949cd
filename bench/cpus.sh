# Processor helpers of the benchmark scripts (sourced, not run; POSIX sh).

# first_cpus N: the first N processors this process may run on, as a list for taskset -c.
first_cpus() {
    awk -v n="$1" '/^Cpus_allowed_list/ {
        count = split($2, parts, ",")
        for (i = 1; i <= count && taken < n; i++) {
            split(parts[i], range, "-")
            last = (range[2] == "") ? range[1] : range[2]
            for (c = range[1]; c <= last && taken < n; c++)
                list = list (taken++ ? "," : "") c
        }
        print list }' /proc/self/status
}

# can_pin N: whether taskset can pin a run to N processors of those this process may use.
can_pin() {
    command -v taskset >/dev/null && [ -r /proc/self/status ] && [ "$(nproc)" -ge "$1" ]
}
