#!/usr/bin/env bash
# usage: run_window.sh QUILLO14 SCENARIO — runs the app in a window under Xvfb and checks that a
# window was opened and the screenshot came from it.
set -euo pipefail
app=$1
scenario=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export SDL_AUDIODRIVER=dummy
# The desktop's own libraries (D-Bus, the GL driver) keep small allocations to the end of the
# process; the headless runs check our leaks, this one checks the window.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb-run -a -s "-screen 0 1280x1024x24" "$app" --test-mode --data-dir "$work/data" --script "$scenario"
grep -q "WindowDisplay: 1080x1920 screen in a" window_log.txt || { echo "no window was opened"; cat window_log.txt; exit 1; }
# A PNG of the emulated screen's size.
python3 - <<'PY'
import struct
with open("window_select.png", "rb") as f:
    head = f.read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
w, h = struct.unpack(">II", head[16:24])
assert (w, h) == (1080, 1920), (w, h)
PY
echo "window run ok"
