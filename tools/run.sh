#!/usr/bin/env bash
# Sets up a fresh machine, builds the optimised board in build/ (without
# tests and benchmarks) and starts it from there. Arguments are handed to the
# board (for example "classing" or a .lmba file). To install the board
# instead, see docs/building.md (cmake --install). LM_JOBS caps the parallel
# build jobs (all cores by default), as for tools/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLM_SANITIZE=OFF \
      -DLM_BUILD_TESTS=OFF -DLM_BUILD_BENCH=OFF
cmake --build build -j "${LM_JOBS:-$(nproc)}"
# The board and the formula editor in the desktop's application menu.
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
for entry in build/share/applications/*.desktop; do
    install -m 644 "$entry" "$apps/"
done
exec build/bin/LmBoardMain "$@"
