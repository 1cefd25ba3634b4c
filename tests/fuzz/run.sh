#!/bin/sh
# Builds a fuzzer with clang in its own build folder and runs it.
#   tests/fuzz/run.sh [seconds] [util|template|prefs]  (default 60 seconds, util)
# PACHINKO_FUZZ_BUILD overrides the build folder (default: build-fuzz at the top of the tree).
# The corpus found so far is kept in the build folder and reused by the next run; the seeds in
# tests/fuzz/seeds (util), the engine tests' and shared game templates (template) or
# tests/fuzz/prefs_seeds (prefs) are read as well.
set -eu
seconds=${1:-60}
target=${2:-util}_fuzz
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${PACHINKO_FUZZ_BUILD:-$root/build-fuzz}

# The fuzzers are the one job that needs clang (tests/fuzz/debian-packages.txt).
"$root/scripts/setup" "$root/tests/fuzz/debian-packages.txt"

cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPACHINKO_FUZZ=ON -DPACHINKO_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target "$target" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-4}"

corpus=$build/${target}_corpus
mkdir -p "$corpus"
exe=$(find "$build" -name "$target" -type f -perm -u+x | head -n 1)
if [ "$target" = template_fuzz ]; then
  # Seeds: the engine tests' templates and the small shared game templates.
  set -- -dict="$root/tests/fuzz/template.dict" -max_len=4096 \
    "$root/tests/engine/assets/Prefabs" "$root/assets/Prefabs/PinBallGame/Shared"
elif [ "$target" = prefs_fuzz ]; then
  set -- -dict="$root/tests/fuzz/prefs.dict" -max_len=4096 "$root/tests/fuzz/prefs_seeds"
else
  set -- "$root/tests/fuzz/seeds"
fi
exec "$exe" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/" "$corpus" "$@"
