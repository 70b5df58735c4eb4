#!/usr/bin/env bash
# Takes the screenshots of the front page and the user guide: the start
# window, the preparation window and the teaching board (also with its tools
# panel open) of a built or installed board, each on a virtual X server of
# 1920 x 1080 with openbox and a fresh data folder, saved at half size as
# 256-colour PNGs into docs/screenshots/.
#
#   tools/screenshots.sh [program folder] [display]
#
# The program folder defaults to build/bin (tools/run.sh builds it; an
# installation's is <prefix>/lib/vantrel), the display to :97. Needs Xvfb,
# openbox, xdotool and ImageMagick (apt-get install xvfb openbox xdotool
# imagemagick). Look at the pictures before committing them.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(cd "${1:-build/bin}" && pwd)
display=${2:-:97}
out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.2; done
openbox > "$work/openbox.log" 2>&1 &
pids+=($!)
export LMBOARD_DATA_DIR=$work/data QT_QPA_PLATFORM=xcb

# Starts the board with the arguments given, in the background, and waits
# until its window is shown; the process id is left in $board.
start_board() {
    local log=$work/board-$#-$1.log
    "$bin/LmBoardMain" "$@" > "$log" 2>&1 &
    board=$!
    pids+=("$board")
    for _ in $(seq 600); do
        grep -q "total time cost:" "$log" && { sleep 3; return 0; }
        kill -0 "$board" 2>/dev/null || break
        sleep 0.2
    done
    echo "screenshots.sh: the board ($*) did not show; its log:" >&2
    tail -n 30 "$log" >&2
    exit 1
}

shot() {
    import -window root "$work/$1.png"
    convert "$work/$1.png" -resize 50% -colors 256 "PNG8:$out/$1.png"
    echo "screenshots.sh: $out/$1.png"
}

start_board tab
tab=$board
shot start-window

start_board prepare
shot preparation-window
kill "$board" "$tab"
wait "$board" "$tab" 2>/dev/null || true

start_board classing
# A stroke of the pen across the page, then the tools panel (工具).
xdotool mousemove 700 450 mousedown 1
for x in $(seq 700 20 1200); do xdotool mousemove "$x" $((450 + (x - 700) / 5)); done
xdotool mouseup 1
sleep 1
shot teaching-board
