#!/usr/bin/env bash
# Runs one libFuzzer target for a while: tools/fuzz.sh TARGET MINUTES
# Targets (fuzz/*_fuzz.cpp): scene_file prefab_file clip_file asset_list input_script nav_cache
# wav_sound ogg_sound. Builds build-fuzz with clang (the engine and game instrumented, with
# AddressSanitizer and UndefinedBehaviorSanitizer), seeds a corpus from assets/ and tests/data/
# (the nav cache from a run of the game scene), and keeps what it finds in build-fuzz/corpus-TARGET;
# a crash is written as build-fuzz/crash-TARGET-* and the script fails. FUZZ_JOBS sets parallel
# workers (1).
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: tools/fuzz.sh TARGET MINUTES}
minutes=${2:?usage: tools/fuzz.sh TARGET MINUTES}
[[ "$minutes" =~ ^[0-9]+$ ]] || { echo "fuzz: MINUTES must be a number" >&2; exit 2; }
[[ -f "fuzz/${target}_fuzz.cpp" ]] || { echo "fuzz: no target '$target' (see fuzz/)" >&2; exit 2; }
jobs=${FUZZ_JOBS:-1}
[[ "$jobs" =~ ^[0-9]+$ ]] || { echo "fuzz: FUZZ_JOBS must be a number" >&2; exit 2; }

if [[ ! -f build-fuzz/CMakeCache.txt ]]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIVEDAYS_FUZZ=ON \
    -DFIVEDAYS_TESTS=OFF -DFIVEDAYS_BENCH=OFF -DFIVEDAYS_WERROR=OFF > /dev/null
fi
cmake --build build-fuzz -j"${FUZZ_BUILD_JOBS:-4}" --target "${target}_fuzz" > /dev/null

corpus=build-fuzz/corpus-$target
seeds=build-fuzz/seeds-$target
rm -rf "$seeds"
mkdir -p "$corpus" "$seeds"
seed_from() {  # copies files matching a pattern under assets/ and tests/data/ into the seed folder
  local n=0
  while IFS= read -r -d '' f; do cp "$f" "$seeds/$((n++))-$(basename "$f")"; done < <(find assets tests/data "$@" -print0)
}
case "$target" in
  scene_file) seed_from -path 'assets/scenes/*' -name '*.json' ;;
  prefab_file) seed_from -path 'assets/prefabs/*' -name '*.json' ;;
  clip_file) seed_from -path 'assets/animations/*' -name '*.json' ;;
  asset_list) seed_from -maxdepth 1 -name 'assets.json' ;;
  wav_sound) seed_from -name '*.wav' -size -2000k ;;
  ogg_sound) seed_from -name '*.ogg' ;;
  input_script)
    printf '1 key W down\n5 look 20 -3\n6 look release\n9 key W up\n10 mouse down 640 360\n11 mouse move 650 360\n12 mouse up 650 360\n13 touch 3 down 100 600\n14 touch 3 up 100 600\n0 screen 1280 720\n20 key Left Ctrl down\n' > "$seeds/walk.txt"
    ;;
  nav_cache)
    cache=$(mktemp -d)
    if [[ -x build-test/fivedays ]]; then
      FIVEDAYS_CACHE_DIR="$cache" ASAN_OPTIONS=detect_leaks=0 build-test/fivedays --headless --scene Scene --frames 2 \
        --data-dir "$cache/data" > /dev/null 2>&1 || true
    fi
    cp "$cache"/navmesh-*.bin "$seeds/" 2>/dev/null || echo "fuzz: no nav cache to seed from (build build-test first)" >&2
    rm -rf "$cache"
    ;;
esac

echo "fuzz: $target for $minutes min, $(ls "$seeds" | wc -l) seed files"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One job runs in this process; more run as libFuzzer's workers (each logging to fuzz-N.log).
parallel=()
((jobs > 1)) && parallel=(-jobs="$jobs" -workers="$jobs")
set +e
"build-fuzz/fuzz/${target}_fuzz" -max_total_time=$((minutes * 60)) -max_len=1048576 -timeout=10 -rss_limit_mb=2048 \
  "${parallel[@]}" -print_final_stats=1 -artifact_prefix="build-fuzz/crash-$target-" \
  "$corpus" "$seeds" 2>&1 | tee "build-fuzz/fuzz-$target.log" | grep -E '^#[0-9]+ +(DONE|INITED)|ERROR|SUMMARY|stat::|Test unit written' 
status=${PIPESTATUS[0]}
set -e
if ((status != 0)); then
  echo "fuzz: $target found a problem; the input is build-fuzz/crash-$target-* (log: build-fuzz/fuzz-$target.log)" >&2
  exit 1
fi
echo "fuzz: $target clean"
