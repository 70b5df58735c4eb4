#!/usr/bin/env bash
# Sets up a fresh machine, builds the optimised board in build/ and starts it.
# Arguments are handed to the board (for example "classing" or a .lmba file).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLM_SANITIZE=OFF \
      -DLM_BUILD_TESTS=OFF -DLM_BUILD_BENCH=ON
cmake --build build -j "$(nproc)"
# The board and the formula editor in the desktop's application menu.
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
for entry in build/share/applications/*.desktop; do
    install -m 644 "$entry" "$apps/"
done
exec build/bin/LmBoardMain "$@"
