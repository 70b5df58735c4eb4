#!/usr/bin/env bash
# Takes the screenshots of the front page and the user guide: the start
# window, the preparation window and the teaching board of a built or
# installed board, each with a few items on its page, on a virtual X server
# of 1920 x 1080 with openbox and a fresh data folder, saved at half size as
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

# A click at x, y of the screen, then a moment for the board to answer.
click() {
    xdotool mousemove "$1" "$2" click 1
    sleep "${3:-1}"
}

# A stroke of the pen from x1, y1 to x2, y2, its middle bent by dy.
stroke() {
    local x y i
    xdotool mousemove "$1" "$2" mousedown 1
    for i in $(seq 0 20); do
        x=$(($1 + ($3 - $1) * i / 20))
        y=$(($2 + ($4 - $2) * i / 20 + $5 * i * (20 - i) / 100))
        xdotool mousemove "$x" "$y"
    done
    xdotool mouseup 1
}

# The picture the preparation window inserts: a landscape of sky, sun and
# meadow.
convert -size 480x320 gradient:'#8EC5FC'-'#E0F0FF' -fill '#F9D423' -draw 'circle 380,80 420,80' \
    -fill '#5DBB63' -draw 'rectangle 0,230 480,320' -fill '#3E8E41' -draw 'ellipse 120,230 90,24 180,360' \
    "$work/landscape.png"

start_board tab
tab=$board
shot start-window

# The preparation window (maximised on 1920 x 1080) with a table, a picture
# and a line of text on its first page: 插入 ▸ 表格 and 4 x 4 in the picker,
# 插入 ▸ 素材 and the file's name, 文本 and a click on the page.
start_board prepare
click 132 41
click 154 138 1.5
xdotool mousemove 830 560
sleep 0.3
click 844 578 2
click 132 41
click 154 74 2
xdotool type --delay 20 "$work/landscape.png"
xdotool key Return
sleep 3
click 684 84
click 760 880
xdotool type --delay 30 "Photosynthesis: light + water + CO2"
sleep 0.5
# A click on the empty page ends the typing and the selection.
click 1100 960 1.5
shot preparation-window
kill "$board" "$tab"
wait "$board" "$tab" 2>/dev/null || true

# The teaching board with two strokes of the pen and a chemical equation
# from the tools panel (工具 ▸ 化学方程式), done before the toolbar folds.
start_board classing
stroke 560 330 1360 330 -60
stroke 640 780 1280 780 40
click 1240 1010 1.2
click 1184 285 2
xdotool type --delay 40 "2H2+O2"
click 888 662 0.3
xdotool type --delay 40 "2H2O"
click 960 732 2
shot teaching-board
