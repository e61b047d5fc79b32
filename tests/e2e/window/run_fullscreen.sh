#!/usr/bin/env bash
# usage: run_fullscreen.sh QUILLO14 HOLD_SCENARIO — on a 1024x768 virtual display, --fullscreen
# (or the config's "fullScreen") opens one window at the display's size and --window WxH one of
# that size; xwininfo looks at the windows from outside, the app's own log says what SDL made
# of them.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
app=$1
hold=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Runs the app with the given options until its window shows, then prints its windows'
# sizes ("WxH+X+Y", one line each) and ends it.
windows() {
  "$app" --test-mode --data-dir "$work/data" --script "$hold" "$@" 2>"$work/log.txt" &
  local pid=$! found=""
  for _ in $(seq 1 300); do  # at most a minute (a sanitizer build starts slowly)
    found=$(xwininfo -root -tree | grep -F '"Quillo14"' || true)
    [ -n "$found" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  sleep 1  # a second window would show by now
  xwininfo -root -tree | grep -F '"Quillo14"' | grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' | head -n 20 || true
  kill -TERM "$pid" 2>/dev/null || true
  local rc=0
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || { cat "$work/log.txt" >&2; echo "the app ended with status $rc" >&2; return 1; }
}

full=$(windows --fullscreen)
[ "$full" = "1024x768+0+0" ] || { cat "$work/log.txt"; echo "full screen: windows '$full'"; exit 1; }
grep -q "WindowDisplay: 1080x1920 screen in a 1024x768 full-screen window" "$work/log.txt" ||
  { cat "$work/log.txt"; echo "SDL did not report a 1024x768 full-screen window"; exit 1; }

# The build's setting does the same, and --window still asks for a window.
echo '{"fullScreen": true}' >"$work/full.json"
byConfig=$(windows --config "$work/full.json")
[ "$byConfig" = "1024x768+0+0" ] || { cat "$work/log.txt"; echo "config full screen: windows '$byConfig'"; exit 1; }

sized=$(windows --config "$work/full.json" --window 360x640)
[ "$(wc -l <<<"$sized")" -eq 1 ] && [[ "$sized" == 360x640+* ]] ||
  { cat "$work/log.txt"; echo "--window 360x640: windows '$sized'"; exit 1; }
grep -q "WindowDisplay: 1080x1920 screen in a 360x640 window" "$work/log.txt" ||
  { cat "$work/log.txt"; echo "SDL did not report a 360x640 window"; exit 1; }
echo "full-screen and sized windows ok"
