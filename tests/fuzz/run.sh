#!/bin/sh
# Builds the utility fuzzer with clang in its own build folder and runs it.
#   tests/fuzz/run.sh [seconds]        (default 60)
# PACHINKO_FUZZ_BUILD overrides the build folder (default: build-fuzz at the top of the tree).
# The corpus found so far is kept in the build folder and reused by the next run; the seeds in
# tests/fuzz/seeds are read as well.
set -eu
seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${PACHINKO_FUZZ_BUILD:-$root/build-fuzz}

# The fuzzer is the one job that needs clang; the normal build and CI do not install it.
if ! command -v clang++ >/dev/null 2>&1 || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzz: needs clang and its runtime. Run:" >&2
  echo "  sudo apt-get install -y clang libclang-rt-14-dev" >&2
  exit 1
fi

cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPACHINKO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target util_fuzz -j "$(nproc)"

corpus=$build/util_fuzz_corpus
mkdir -p "$corpus"
exe=$(find "$build" -name util_fuzz -type f -perm -u+x | head -n 1)
exec "$exe" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "$root/tests/fuzz/seeds"
