#!/usr/bin/env bash
# Without a display, playing says so in one line (and how to play) and stops at once; a run that
# needs no window, and a video driver chosen on purpose, still work.
# Usage: play_without_display_test.sh PATH/TO/fivedays
set -uo pipefail
cd "$(dirname "$0")/../.."
game=$1
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS=detect_leaks=0  # Mesa keeps its allocations until the process exits

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

says_there_is_no_display() {
  local out code
  out=$("$@" 2>&1)
  code=$?
  [[ $code != 0 ]] || fail "'$*' succeeded without a display"
  [[ $(printf '%s\n' "$out" | wc -l) == 1 ]] || fail "'$*' said more than one line: $out"
  [[ $out == *"no display"* && $out == *"--headless"* ]] || fail "'$*' said: $out"
}

# play.sh answers before it builds anything (the timeout catches a build it should not start).
says_there_is_no_display timeout 60 bash tools/play.sh
says_there_is_no_display timeout 60 bash tools/play.sh --scene Scene --seed 3
says_there_is_no_display "$game" --scene Menu --frames 2 --data-dir "$scratch"

"$game" --headless --scene Menu --frames 2 --data-dir "$scratch" > /dev/null || fail "a headless run needs no display"

# The offscreen driver named on purpose: the window runs, and a game without --seed says its seed.
seeds=()
for run in 1 2; do
  out=$(SDL_VIDEODRIVER=offscreen "$game" --scene Menu --frames 2 --data-dir "$scratch" 2>&1) ||
    fail "offscreen window run $run: $out"
  line=$(grep -E '^fivedays: seed [0-9]+ \(play this game again with --seed [0-9]+\)$' <<< "$out") ||
    fail "no seed line in: $out"
  seeds+=("$(sed -E 's/^fivedays: seed ([0-9]+).*/\1/' <<< "$line")")
done
[[ ${seeds[0]} != "${seeds[1]}" ]] || fail "two launches took the same seed ${seeds[0]}"

SDL_VIDEODRIVER=offscreen "$game" --scene Menu --frames 2 --screenshot "$scratch/shot.png" --size 160x90 \
  --data-dir "$scratch" > /dev/null || fail "screenshot with the offscreen driver"
[[ -s $scratch/shot.png ]] || fail "no screenshot written"
echo "ok"
