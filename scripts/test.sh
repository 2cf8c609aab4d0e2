#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (warnings are errors), runs the whole suite
# headless, then runs the fuzz targets for a bounded number of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="$(nproc)"
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug \
  -DORBELVANE_TESTS=ON -DORBELVANE_BENCH=ON -DORBELVANE_SANITIZE=ON -DORBELVANE_WERROR=ON \
  "${launcher[@]}" >/dev/null
cmake --build build/test -j"$jobs" -- --no-print-directory

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
ctest --test-dir build/test -j"$jobs" --output-on-failure --timeout 300

# The resource loader's and the copy writer's thread tests again under
# ThreadSanitizer.
bash scripts/tsan.sh

if compgen -G "fuzz/*.cpp" >/dev/null; then
  bash scripts/fuzz.sh
fi
