#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with; skips what is there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git lld
  libsdl2-dev libsdl2-ttf-dev fonts-vlgothic fonts-mplus
  libpng-dev zlib1g-dev
  libbox2d-dev libbullet-dev
  libcurl4-openssl-dev nlohmann-json3-dev libsqlite3-dev
  libfmt-dev libcli11-dev libcpp-httplib-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth time python3 clang-format-14
  x11-utils dpkg-dev desktop-file-utils appstream lintian
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  # Without sudo (or without a terminal to give it a password) nothing can be installed: say
  # what is missing and stop, rather than fail later in the build.
  if ! command -v sudo >/dev/null || { ! sudo -n true 2>/dev/null && [ ! -t 0 ]; }; then
    echo "setup: missing Debian packages: ${missing[*]}" >&2
    echo "setup: install them as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  sudo="sudo"
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
