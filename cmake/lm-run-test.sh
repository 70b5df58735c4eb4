#!/bin/sh
# Runs one test program headless with a data folder and a temporary folder
# of its own, so tests running side by side never see each other's files.
# Qt's platform is offscreen unless LM_TEST_PLATFORM names another (a test
# on a virtual X server: xcb, for the programs it starts as well).
data=$(mktemp -d "${TMPDIR:-/tmp}/lmtest.XXXXXX") || exit 1
LMBOARD_DATA_DIR="$data"
QT_QPA_PLATFORM=${LM_TEST_PLATFORM:-offscreen}
XDG_RUNTIME_DIR="$data/run"
mkdir -p "$XDG_RUNTIME_DIR" "$data/tmp" && chmod 700 "$XDG_RUNTIME_DIR"
TMPDIR="$data/tmp"
export LMBOARD_DATA_DIR QT_QPA_PLATFORM XDG_RUNTIME_DIR TMPDIR
# The board's font substitutes, as the main program uses them.
fonts="$(dirname "$1")/../fonts/lmboard-fonts.conf"
if [ -z "${FONTCONFIG_FILE:-}" ] && [ -f "$fonts" ]; then
  export FONTCONFIG_FILE="$fonts"
fi
"$@"
rc=$?
rm -rf "$data"
exit $rc
