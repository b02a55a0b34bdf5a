#!/usr/bin/env bash
# Checks that C++ files match the repository's .clang-format; lists every file that differs and
# exits non-zero if any does. Without arguments it checks every tracked C++ file; with arguments,
# only those files (for example the ones a change touches).
#   tools/check_format.sh                      # the whole tree
#   tools/check_format.sh platform/scene/*.cpp # some files
# To fix a file: clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check_format: clang-format is not installed (.ci/install-deps.sh)" >&2; exit 2; }
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.hpp' '*.h')
fi
present=()
for f in "${files[@]}"; do [ -f "$f" ] && present+=("$f"); done
files=("${present[@]}")
# clang-format names each differing file in its warnings; many files at once, in parallel.
mapfile -t differ < <(printf '%s\0' "${files[@]}" |
  xargs -0 -r -P"$(nproc)" -n 16 clang-format --dry-run --Werror 2>&1 >/dev/null |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ "${#differ[@]}" -gt 0 ]; then
  echo "check_format: ${#differ[@]} file(s) differ from .clang-format:"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "check_format: ${#files[@]} file(s) formatted"
