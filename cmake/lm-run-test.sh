#!/bin/sh
# Runs one test program headless with a data folder of its own.
data=$(mktemp -d "${TMPDIR:-/tmp}/lmtest.XXXXXX") || exit 1
LMBOARD_DATA_DIR="$data"
QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR="$data/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export LMBOARD_DATA_DIR QT_QPA_PLATFORM XDG_RUNTIME_DIR
# The board's font substitutes, as the main program uses them.
fonts="$(dirname "$1")/../fonts/lmboard-fonts.conf"
if [ -z "${FONTCONFIG_FILE:-}" ] && [ -f "$fonts" ]; then
  export FONTCONFIG_FILE="$fonts"
fi
"$@"
rc=$?
rm -rf "$data"
exit $rc
