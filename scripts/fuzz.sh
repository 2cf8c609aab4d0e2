#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz (the libraries with
# fuzzer-no-link and the sanitizers) and runs each one for a bounded number
# of inputs from a copy of its committed seed corpus. Any crash, hang or
# sanitizer report fails the script. Leaks are checked once, at exit: a check
# after every input would scan the whole heap each time.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi

cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DORBELVANE_FUZZ=ON -DORBELVANE_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link" \
  "${launcher[@]}" >/dev/null

runs="${FUZZ_RUNS:-10000}"
seconds="${FUZZ_SECONDS:-40}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for src in fuzz/*.cpp; do
  name="$(basename "$src" .cpp)"
  cmake --build build/fuzz -j"$(nproc)" --target "$name" -- --no-print-directory >/dev/null
  work="$(mktemp -d)"
  if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$work/"; fi
  echo "Fuzzing $name: $runs inputs, at most ${seconds}s"
  status=0
  mkdir -p build/fuzz/artifacts
  "build/fuzz/fuzz/$name" -runs="$runs" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -detect_leaks=0 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$PWD/build/fuzz/artifacts/$name-" "$work" \
    >"$work.log" 2>&1 || status=$?
  tail -n 12 "$work.log"
  rm -rf "$work" "$work.log"
  if [ "$status" -ne 0 ]; then
    echo "fuzz target $name failed (exit $status)"
    exit 1
  fi
done
