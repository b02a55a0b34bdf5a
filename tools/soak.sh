#!/usr/bin/env bash
# Random-input soak of the sanitizer build: tools/soak.sh DAYS
# Each in-game day is a run of its own from a fresh store, played by the seeded random player
# (--monkey) for SOAK_DAY_FRAMES frames (default 10800, three minutes of game time). Odd days start
# at the splash and reach the game through the menu as a player does; even days start in the game
# scene, so that the game itself gets most of the frames.
# A day fails on a sanitizer report, a crash, a hang (no frame for SOAK_HANG_SECONDS, default 60)
# or an error in the log; the script then prints the seed and the command that replays the day, and
# exits non-zero. The hang is wall-clock time: on a loaded machine a niced sanitizer build takes
# over 10 s to load the game scene, so a shorter wait takes a slow start for a hang.
# SOAK_SEED sets the first seed (default: from the clock); the days take the seeds after it.
# At the end it prints the frames per second of all days together.
set -uo pipefail
cd "$(dirname "$0")/.."
days=${1:?usage: tools/soak.sh DAYS}
[[ "$days" =~ ^[0-9]+$ ]] || { echo "soak: DAYS must be a number" >&2; exit 2; }
frames=${SOAK_DAY_FRAMES:-10800}
[[ "$frames" =~ ^[0-9]+$ ]] || { echo "soak: SOAK_DAY_FRAMES must be a number" >&2; exit 2; }
binary=${SOAK_BINARY:-build-test/fivedays}
[[ -x "$binary" ]] || { echo "soak: no $binary (build the sanitizer build first: tools/test.sh)" >&2; exit 2; }
first=${SOAK_SEED:-$(( $(date +%s) % 1000000 ))}
[[ "$first" =~ ^[0-9]+$ ]] || { echo "soak: SOAK_SEED must be a number" >&2; exit 2; }
hang_seconds=${SOAK_HANG_SECONDS:-60}
[[ "$hang_seconds" =~ ^[0-9]+$ ]] || { echo "soak: SOAK_HANG_SECONDS must be a number" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
total_frames=0
started=$(date +%s.%N)

fail() {  # day seed scene-option reason
  echo "soak: day $1 (seed $2) failed: $4" >&2
  echo "soak: the log:" >&2
  tail -n 40 "$work/day.log" >&2
  echo "soak: replay: ASAN_OPTIONS=$ASAN_OPTIONS $binary --headless $3 --seed $2 --monkey $2 --frames $frames --data-dir \"\$(mktemp -d)\"" >&2
  exit 1
}

for ((day = 1; day <= days; day++)); do
  seed=$((first + day - 1))
  scene=""
  ((day % 2 == 0)) && scene="--scene Scene"
  echo "soak: day $day of $days, seed $seed, ${scene:-from the splash}"
  rm -rf "$work/data" "$work/trace.jsonl"
  : > "$work/trace.jsonl"
  # shellcheck disable=SC2086  # $scene is empty or two words
  "$binary" --headless $scene --seed "$seed" --monkey "$seed" --frames "$frames" \
    --data-dir "$work/data" --trace "$work/trace.jsonl" --trace-every 30 > "$work/day.log" 2>&1 &
  pid=$!
  last_size=0
  last_change=$(date +%s)
  while kill -0 "$pid" 2>/dev/null; do
    sleep 0.5
    size=$(stat -c %s "$work/trace.jsonl")
    now=$(date +%s)
    if ((size != last_size)); then
      last_size=$size
      last_change=$now
    elif ((now - last_change >= hang_seconds)); then
      kill -ABRT "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      fail "$day" "$seed" "$scene" "hang: no frame for ${hang_seconds} s"
    fi
  done
  wait "$pid"
  code=$?
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|UndefinedBehavior)Sanitizer' "$work/day.log"; then
    fail "$day" "$seed" "$scene" "sanitizer report"
  fi
  ((code == 0)) || fail "$day" "$seed" "$scene" "exit code $code"
  if grep -qE '^fivedays: .*(error|null reference|exception)' "$work/day.log"; then
    fail "$day" "$seed" "$scene" "error in the log"
  fi
  total_frames=$((total_frames + frames))
done
python3 - "$started" "$total_frames" "$days" "$binary" <<'PY'
import sys, time
started, frames, days, binary = float(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
seconds = time.time() - started
print(f"soak: {days} days, {frames} frames in {seconds:.0f} s: {frames / seconds:.0f} frames/s ({binary})")
PY
