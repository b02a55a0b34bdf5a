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
differ=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then differ+=("$f"); fi
done
if [ "${#differ[@]}" -gt 0 ]; then
  echo "check_format: ${#differ[@]} file(s) differ from .clang-format:"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "check_format: ${#files[@]} file(s) formatted"
