#!/bin/bash
# Every result unchanged: builds verbex-scan and scan_lines (Scan Documents as the main window
# runs it, saves written behind and files read ahead; built from the working tree's source in
# both trees) of the given commit and of the working tree (in temporary build folders), runs
# each on the same fresh copies of the corpus (200 .docx documents, the corpus's .docx used in
# turn, and every .rtf, .odt, .htm, .txt and .doc once) with Highlight and Save and with Replace
# and Save, then shows that the report lines (time stamps and the copy's folder left out) and
# the saved files are the same. Saved packages
# (.docx, .odt) may differ in their compressed bytes only: they are compared entry by entry
# (names, order and uncompressed contents), and the size difference is reported.
#
#   bench/same-results.sh <old-commit> [corpus folder]   (default: $VERBEX_CORPUS_DIR)
set -euo pipefail
old=${1:?usage: bench/same-results.sh <old-commit> [corpus folder]}
corpus=${2:-${VERBEX_CORPUS_DIR:-}}
if [ -z "$corpus" ]; then
    echo "same-results: give the corpus folder (or set VERBEX_CORPUS_DIR)" >&2
    exit 2
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build() { # source folder, build folder
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$2" -j6 --target verbex-scan scan_lines >/dev/null
}
echo "building $old and the working tree ..."
mkdir -p "$work/old-src"
git -C "$source_dir" archive "$old" | tar -x -C "$work/old-src"
if ! grep -q scan_lines "$work/old-src/bench/CMakeLists.txt"; then
    cp "$source_dir/bench/scan_lines.cpp" "$work/old-src/bench/"
    printf 'add_executable(scan_lines scan_lines.cpp)\ntarget_link_libraries(scan_lines PRIVATE verbex_bench_scan)\n' \
        >>"$work/old-src/bench/CMakeLists.txt"
fi
build "$work/old-src" "$work/old-build"
build "$source_dir" "$work/new-build"

# The bench's hundred terms; for replacing, each followed by its replacement.
terms() {
    local words=(Lorem ipsum dolor table document the and text header footer comment image page
                 field test bookmark list hyperlink section paragraph)
    for w in "${words[@]}"; do [ "$1" = replace ] && echo "$w ${w^^}_X" || echo "$w"; done
    for ((i = ${#words[@]}; i < 100; i++)); do echo "absent${i}term"; done
}

copies() { # folder
    mkdir -p "$1"
    local pool=("$corpus"/docx/*.docx) i
    for ((i = 0; i < 200; i++)); do
        cp "${pool[i % ${#pool[@]}]}" "$1/$(printf 'doc%04d' "$i").docx"
    done
    for f in "$corpus"/{rtf,odt,htm,txt,doc}/*; do cp "$f" "$1/"; done
    chmod u+w "$1"/*
}

# Report lines without time stamps and with the copy's folder named alike.
normalise() { # folder
    sed -e "s#$1#COPY#g" -e 's/^\(Verbex Processing Begun at\).*/\1/' \
        -e 's/^\(Processing Ended at\).*/\1/'
}

# The scan of one side: program, mode, folder.
scan() {
    if [ "$1" = verbex-scan ]; then
        "$build_dir/bin/verbex-scan" --terms "$work/terms-$2" --jobs 1 "--$2" --save "$3"
    else
        "$build_dir/bench/scan_lines" "$3" "$2" 4
    fi
}

status=0
for program in verbex-scan scan_lines; do
for mode in highlight replace; do
    terms "$mode" >"$work/terms-$mode"
    for side in old new; do
        copies "$work/$mode-$side"
        build_dir=$work/$side-build
        scan "$program" "$mode" "$work/$mode-$side" 2>/dev/null |
            normalise "$work/$mode-$side" >"$work/$mode-$side.lines" || true
    done
    echo "== $program, $mode and save: $(ls "$work/$mode-new" | wc -l) documents"
    if cmp -s "$work/$mode-old.lines" "$work/$mode-new.lines"; then
        echo "report lines: identical ($(wc -l <"$work/$mode-new.lines") lines, time stamps left out)"
    else
        echo "report lines: DIFFERENT"; diff "$work/$mode-old.lines" "$work/$mode-new.lines" | head -20
        status=1
    fi
    python3 - "$work/$mode-old" "$work/$mode-new" <<'PY' || status=1
import os, sys, zipfile
old, new = sys.argv[1], sys.argv[2]
same = repacked = different = 0
old_size = new_size = 0
for name in sorted(os.listdir(old)):
    a, b = os.path.join(old, name), os.path.join(new, name)
    da, db = open(a, 'rb').read(), open(b, 'rb').read()
    if da == db:
        same += 1
        continue
    try:
        za, zb = zipfile.ZipFile(a), zipfile.ZipFile(b)
        ea = [(i.filename, za.read(i)) for i in za.infolist()]
        eb = [(i.filename, zb.read(i)) for i in zb.infolist()]
    except zipfile.BadZipFile:
        ea, eb = None, []
    if ea == eb:
        repacked += 1
        old_size += len(da)
        new_size += len(db)
    else:
        different += 1
        print("  DIFFERENT:", name)
print(f"saved files: {same} byte for byte identical, {repacked} packages identical entry by "
      f"entry (names, order, uncompressed contents) but compressed differently, {different} different")
if repacked:
    print(f"size of those packages: {old_size} bytes before, {new_size} after "
          f"({100.0 * (new_size - old_size) / old_size:+.2f} %)")
sys.exit(1 if different else 0)
PY
    rm -rf "$work/$mode-old" "$work/$mode-new"
done
done
[ $status = 0 ] && echo "same results: yes" || echo "same results: NO"
exit $status
