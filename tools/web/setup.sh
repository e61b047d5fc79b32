#!/usr/bin/env bash
# Installs what the browser build and its test need, beyond tools/setup.sh; skips what is there.
# Not part of the plain `make test` set-up.
set -euo pipefail
bash "$(dirname "$0")/../setup.sh"
packages=(emscripten dpkg-dev tcl chromium python3 fonts-vlgothic fonts-mplus)
missing=()
# node and npm may come from elsewhere than Debian's packages; only a machine without them gets them.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web setup: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
