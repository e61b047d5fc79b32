#!/usr/bin/env bash
# `make web-test`: the page played end to end in headless Chromium, beside the native build.
# Needs build-web/page (make web) and the native app (built here if missing).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
[ -f build-web/page/quillo14.wasm ] || { echo "web-test: build-web/page is missing (make web)"; exit 1; }
if [ ! -x build/bin/quillo14 ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${JOBS:-4}" --target quillo14
fi
[ -d tests/web/node_modules/playwright-core ] || (cd tests/web && npm ci --no-audit --no-fund >/dev/null)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The native capture of the scene the page captures.
sed "s|/tmp/title.png|$work/native_title.png|" web/scenarios/title.scenario >"$work/title.scenario"
build/bin/quillo14 --headless --fast --device phone --data-dir "$work/native-data" \
  --script "$work/title.scenario" >/dev/null 2>&1
chromium=${QUILLO14_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[ -n "$chromium" ] || { echo "web-test: no chromium on PATH (set QUILLO14_CHROMIUM)"; exit 1; }
node tests/web/browser_test.mjs --page build-web/page --chromium "$chromium" \
  --native "$work/native_title.png" --work "$work" --out build-web/test "$@"
