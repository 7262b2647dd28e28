#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each for a while on its seed corpus.
#   scripts/fuzz.sh [seconds] [target...]      (default 60 s each, every target)
# Targets: scene (the scene and prefab loader), settings (the settings file), input-script (the
# --input-script file), level (real level files mutated as JSON, then played; builds the whole game). Targets run one after another; FUZZ_JOBS=N runs them side by side instead.
# The build goes to build/fuzz-all (JELLY_FUZZ_BUILD overrides); new inputs to a scratch corpus per
# target, crashes and their reproducers to build/fuzz-all/crashes/<target>/, one log per target to
# build/fuzz-all/logs/. Replay a crash with: build/fuzz-all/.../<binary> <crash file>
set -euo pipefail
seconds=${1:-60}
shift || true
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${JELLY_FUZZ_BUILD:-$repo/build/fuzz-all}
all=(scene settings input-script level)
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=("${all[@]}")

# target -> binary, seed corpus, dictionary, largest input
declare -A binary corpus dict maxlen
binary[scene]=tests/engine/serialize/fuzz/engine_serialize_fuzz
corpus[scene]=$repo/tests/engine/serialize/fuzz/corpus
dict[scene]=$repo/tests/engine/serialize/fuzz/loader.dict
maxlen[scene]=16384
binary[settings]=tests/reliability/fuzz/reliability_settings_fuzz
corpus[settings]=$repo/tests/reliability/fuzz/settings-corpus
dict[settings]=$repo/tests/reliability/fuzz/settings.dict
maxlen[settings]=65536
binary[input-script]=tests/reliability/fuzz/reliability_input_script_fuzz
corpus[input-script]=$repo/tests/reliability/fuzz/input-script-corpus
dict[input-script]=$repo/tests/reliability/fuzz/input-script.dict
maxlen[input-script]=8192
binary[level]=tests/reliability/reliability_level_fuzz
corpus[level]=$repo/assets/levels
dict[level]=$repo/tests/reliability/fuzz/level.dict
maxlen[level]=262144

build_targets=()
for t in "${targets[@]}"; do
  [[ -n "${binary[$t]:-}" ]] || { echo "unknown fuzz target '$t' (known: ${all[*]})" >&2; exit 2; }
  build_targets+=("$(basename "${binary[$t]}")")
done

# The level target plays the game: it needs every folder; the others only the engine's loaders.
only="engine/math;engine/platform;engine/core;engine/serialize;engine/input"
[[ " ${targets[*]} " == *" level "* ]] && only=""
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DJELLY_FUZZ=ON -DJELLY_SANITIZE=ON \
  -DJELLY_BENCH=OFF -DJELLY_ONLY="$only" \
  >/dev/null
cmake --build "$build" --target "${build_targets[@]}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/logs"

fuzz() {
  local t=$1
  mkdir -p "$scratch/$t" "$build/crashes/$t"
  cp "${corpus[$t]}"/* "$scratch/$t"/
  echo "fuzzing $t for $seconds s (log: $build/logs/$t.txt)"
  local rc=0
  "$build/${binary[$t]}" "$scratch/$t" -max_total_time="$seconds" -max_len="${maxlen[$t]}" -timeout=10 \
    -rss_limit_mb=2048 -dict="${dict[$t]}" -artifact_prefix="$build/crashes/$t/" -print_final_stats=1 \
    >"$build/logs/$t.txt" 2>&1 || rc=$?
  local execs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$t.txt" | grep -o '[0-9]*$' || echo "?")
  if [[ $rc -eq 0 ]]; then
    echo "$t: no fault in $execs runs, corpus grew to $(ls "$scratch/$t" | wc -l) inputs"
  else
    echo "$t: FAULT found (exit code $rc); the input is in $build/crashes/$t/:"
    grep -m3 -E 'ERROR|broke its contract|SUMMARY' "$build/logs/$t.txt" || true
  fi
  return $rc
}

failed=0
if [[ ${FUZZ_JOBS:-1} -gt 1 ]]; then
  pids=()
  for t in "${targets[@]}"; do fuzz "$t" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
else
  for t in "${targets[@]}"; do fuzz "$t" || failed=1; done
fi
exit $failed
