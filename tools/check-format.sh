#!/usr/bin/env bash
# Fails when a C++ file of ours does not follow .clang-format; the generated level table is left as
# the generator writes it. Pass --fix to reformat in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^levels/LevelTable\.cpp$')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
else
    clang-format --dry-run --Werror "${files[@]}"
fi
