#!/usr/bin/env bash
# Formats C++ files with the repository's .clang-format: every tracked file, or the files named.
# clang-format 14 sometimes needs a second pass to settle (long macro continuations), so it runs
# until a pass changes nothing.
#   tools/format.sh              # the whole tree
#   tools/format.sh FILE...      # some files
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.hpp' '*.h')
fi
for pass in 1 2 3; do
  clang-format -i "${files[@]}"
  tools/check_format.sh "${files[@]}" >/dev/null && exit 0
done
tools/check_format.sh "${files[@]}"
