#!/usr/bin/env bash
# Checks that includes run one way: nothing below app/ includes app/ (tests, integration and
# benchmarks stand above it), the word processor's engine includes no Qt Widgets header, and no
# format folder includes another format's headers (they share only formats/shared/).
set -uo pipefail
cd "$(dirname "$0")/.."
failed=0
fail() {
    echo "check-layers: $1" >&2
    failed=1
}
sources() { # folder...: the program's own tracked source files, tests and fuzz targets left out
    git ls-files -- "${@/%//*.cpp}" "${@/%//*.h}" | grep -vE '(^|/)(tests|fuzz)/'
}

while IFS= read -r file; do
    case $file in app/* | integration/* | bench/* | */tests/*) continue ;; esac
    grep -HnE '^\s*#\s*include\s*[<"]app/' "$file" && fail "$file includes app/"
done < <(git ls-files -- '*.cpp' '*.h')

widgets_dir=$(find /usr/include -maxdepth 3 -type d -path '*qt6/QtWidgets' | head -1)
if [ -z "$widgets_dir" ]; then
    fail "no QtWidgets include folder found"
else
    while IFS= read -r file; do
        while IFS= read -r header; do
            [ -e "$widgets_dir/${header#QtWidgets/}" ] && fail "$file includes the Widgets header <$header>"
        done < <(grep -hoE '^\s*#\s*include\s*<[^>]+>' "$file" | sed -E 's/.*<(.+)>/\1/')
    done < <(sources wordproc/engine)
fi

for dir in wordproc/formats/*/; do
    dir=${dir%/}
    format=$(basename "$dir")
    [ "$format" = shared ] && continue
    while IFS= read -r file; do
        grep -HnE '^\s*#\s*include\s*"wordproc/formats/[a-z0-9_]+/' "$file" |
            grep -vE "\"wordproc/formats/($format|shared)/" && fail "$file includes another format"
    done < <(sources "$dir")
done

[ "$failed" -eq 0 ] && echo "check-layers: the includes run one way"
exit "$failed"
