#!/usr/bin/env bash
# make run: a window when a display exists, otherwise a headless demo.
set -euo pipefail
bin=build/bin/quillo14
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
out="${QUILLO14_DEMO_DIR:-build/demo}"
mkdir -p "$out"
echo "No display found: running headless (data folder: $out)."
exec "$bin" --headless --fast --autoplay --data-dir "$out" "$@"
