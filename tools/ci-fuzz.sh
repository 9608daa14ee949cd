#!/usr/bin/env bash
# Builds the fuzz preset (everything with clang, warnings as errors, and the libFuzzer targets),
# or the preset FUZZ_PRESET names (CI: asan, whose build has the targets beside the tests), and
# runs each fuzz target for a few seconds on a scratch copy of its seeds plus its committed
# regression inputs. A crash, leak, timeout or out-of-memory fails the run; the input that did
# it is kept and its path printed.
#   FUZZ_SECONDS   how long each target runs (default 10)
#   FUZZ_PRESET    the configure and build preset (default fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-10}"
preset="${FUZZ_PRESET:-fuzz}"
build=build-$preset
list="$build/fuzz-targets.txt"

fail() {
    echo "ci-fuzz: $*" >&2
    exit 1
}

[ -f cmake/VerbexFuzz.cmake ] ||
    fail "cmake/VerbexFuzz.cmake is missing, so no fuzz target is defined (it provides verbex_add_fuzz)"

rm -f "$list"
cmake --preset "$preset" >/dev/null
[ -s "$list" ] || fail "$list is missing or empty: no target was declared with verbex_add_fuzz"

cmake --build --preset "$preset" -j"$(nproc)"

artifacts="$PWD/$build/fuzz-artifacts"
rm -rf "$artifacts"
mkdir -p "$artifacts"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Leaks fail like crashes; UBSan reports stop the target (they are built not to recover).
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}"
# Leaks inside third-party libraries that no fix here can reach (see the file).
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

failed=()
while IFS=$'\t' read -r exe seeds regressions; do
    name="$(basename "$exe")"
    [ -x "$exe" ] || fail "$name: $exe was not built"
    [ -d "$seeds" ] || fail "$name: seed folder $seeds does not exist"
    corpus="$scratch/$name"
    mkdir -p "$corpus"
    cp -R "$seeds/." "$corpus/"
    inputs=("$corpus")
    [ -d "$regressions" ] && inputs+=("$regressions")

    log="$artifacts/$name.log"
    if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/$name-" "${inputs[@]}" >"$log" 2>&1; then
        echo "ci-fuzz: $name: ok ($(grep -E '^#[0-9]+' "$log" | tail -1 | tr -s "\t " " " | cut -c1-80))"
        continue
    fi
    failed+=("$name")
    echo "ci-fuzz: $name FAILED; the end of its output:"
    tail -n 60 "$log"
    for input in "$artifacts/$name"-*; do
        [ -f "$input" ] || continue
        echo "ci-fuzz: $name: the failing input is saved as $input"
        echo "ci-fuzz:   reproduce with: $exe $input"
        echo "ci-fuzz:   keep it as a named regression input: copy it to" \
            "$regressions/<what-it-shows> and commit it with the fix"
        if [ "$(stat -c %s "$input")" -le 4096 ]; then
            echo "ci-fuzz:   its bytes (base64): $(base64 -w0 "$input")"
        fi
    done
done <"$list"

[ ${#failed[@]} -eq 0 ] || fail "failed: ${failed[*]}"
echo "ci-fuzz: every target ran ${seconds}s without a finding"
