#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it with the repository's
# .clang-format. Fix with: clang-format -i <file>
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null; then
    echo "check-format: $clang_format not found (tools/setup.sh installs it)" >&2
    exit 2
fi
echo "check-format: $("$clang_format" --version)"

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if ! "$clang_format" --dry-run -Werror --style=file "${files[@]}"; then
    echo "check-format: the files above differ from the repository's style;" \
        "run clang-format -i on them" >&2
    exit 1
fi
echo "check-format: all ${#files[@]} files match .clang-format"
