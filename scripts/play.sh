#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it from its
# game folder (the executable with the data tree beside it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --play
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build/release -j"$(nproc)" -- --no-print-directory >/dev/null
cd build/release/game
exec ./orbelvane "$@"
