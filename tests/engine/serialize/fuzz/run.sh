#!/usr/bin/env bash
# Fuzzes the scene loader for a while, starting from the seed corpus beside this script.
#   tests/engine/serialize/fuzz/run.sh [seconds]     (default 60)
# Builds with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in build/fuzz
# (JELLY_FUZZ_BUILD overrides). New inputs go to a scratch corpus, crashes to build/fuzz/crashes/.
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../../../.." && pwd)
build=${JELLY_FUZZ_BUILD:-$repo/build/fuzz}

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DJELLY_FUZZ=ON -DJELLY_SANITIZE=ON \
  -DJELLY_BENCH=OFF -DJELLY_ONLY="engine/math;engine/platform;engine/core;engine/serialize" >/dev/null
cmake --build "$build" --target engine_serialize_fuzz

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$here"/corpus/* "$scratch"/
mkdir -p "$build/crashes"
"$build/tests/engine/serialize/fuzz/engine_serialize_fuzz" "$scratch" \
  -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -dict="$here/loader.dict" -artifact_prefix="$build/crashes/" -print_final_stats=1
