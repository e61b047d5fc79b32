#!/usr/bin/env bash
# make run: a window when a display exists, otherwise a headless demo in which the autoplay bot
# plays every game; it ends by saying where the album pictures of the run went.
set -euo pipefail
bin=build/bin/quillo14
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
out="${QUILLO14_DEMO_DIR:-build/demo}"
rm -rf "$out"
mkdir -p "$out"
echo "No display found: a headless demo, the autoplay bot plays every game (data folder: $out)."
status=0
"$bin" --headless --fast --autoplay --data-dir "$out" "$@" || status=$?
echo "The album pictures of this run are in $out/Highlight:"
ls -1 "$out/Highlight" 2>/dev/null || echo "  (none)"
exit $status
