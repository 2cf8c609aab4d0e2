#!/usr/bin/env bash
# Builds the core and stage tests with ThreadSanitizer and runs the ones
# where a second thread shares data with the main thread: the resource
# loader's (the registries) and the copy writer's (its queue, the pending
# saves, the files it writes while the reader reads). Any data race report
# fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(( $(nproc) < 8 ? $(nproc) : 8 ))"
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DORBELVANE_TESTS=ON -DORBELVANE_WERROR=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
  "${launcher[@]}" >/dev/null
cmake --build build/tsan -j"$jobs" --target test_stage test_core -- --no-print-directory

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
# Each case in a process of its own, as the suite runs them.
run_cases() {
  local program="$1" filter="$2"
  for test in $("$program" --gtest_list_tests --gtest_filter="$filter" |
                awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }'); do
    "$program" --gtest_filter="$test" --gtest_brief=1
  done
}
run_cases build/tsan/tests/test_stage 'ResourcesLoader.*:ImageLoading.WithTheCopiesWrittenInTheBackground*'
run_cases build/tsan/tests/test_core \
  'CopyWriterTest.*:InstallFolderFixture.WithTheCopiesWrittenInTheBackground*:PlayersInTemp.DeletingAPlayerWhoseSaveIsStillBeingWritten*'
echo "ThreadSanitizer: the loader and writer tests ran without a race report"
