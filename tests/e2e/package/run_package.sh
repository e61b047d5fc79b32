#!/usr/bin/env bash
# usage: run_package.sh BUILD_DIR — builds the Debian package from the build tree, unpacks it
# into a temporary root and checks it as installed: its files, its dependencies, the manual
# page against --help, the validators (where installed), and a headless autoplay run of the
# unpacked program that must find its own assets (no --assets) and fill the album.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.txt" 2>&1 ||
  { cat "$work/cpack.txt"; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}
root="$work/root"
dpkg-deb -x "$deb" "$root"

# What a parent's system gets.
for f in usr/bin/quillo14 usr/share/quillo14/config/quillo14.json \
         usr/share/quillo14/streaming/game03_pict/pict01.png usr/share/quillo14/sound/title.wav \
         usr/share/applications/com.tamsel.quillo14.desktop \
         usr/share/metainfo/com.tamsel.quillo14.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/quillo14.png usr/share/icons/hicolor/256x256/apps/quillo14.png \
         usr/share/man/man6/quillo14.6.gz usr/share/doc/quillo14/copyright usr/share/doc/quillo14/changelog.gz; do
  [ -s "$root/$f" ] || fail "missing $f"
done
# Nothing of the developers' tools.
if find "$root" -name 'q14_*' -o -name 'test_*' -o -name 'bench_*' -o -name '*.py' | grep -q .; then
  fail "tools or tests in the package: $(find "$root" -name 'q14_*' -o -name 'test_*' -o -name 'bench_*' -o -name '*.py')"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2 libsdl2-ttf libpng16 libcurl libsqlite3 libbox2d libbullet fonts-vlgothic fonts-mplus; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

# The manual page is made from the option table --help prints: every option of one is in the other.
app="$root/usr/bin/quillo14"
help=$("$app" --help)
man=$(gzip -dc "$root/usr/share/man/man6/quillo14.6.gz")
options=$(grep -oE '(^|[ ,])--[a-z][a-z-]+' <<<"$help" | grep -oE -- '--[a-z-]+' | sort -u)
[ "$(wc -l <<<"$options")" -ge 20 ] || fail "too few options in --help: $options"
for o in $options; do
  grep -qF -- "\\fB${o//-/\\-}\\fR" <<<"$man" || fail "the manual page lacks $o"
done
grep -q "Highlight" <<<"$help" || fail "--help does not say where the album pictures are"
grep -q "Highlight" <<<"$man" || fail "the manual page does not say where the album pictures are"

# The unpacked program, run from elsewhere with a home of its own: its assets are those beside it.
mkdir -p "$work/home" "$work/run"
(cd "$work/run" && HOME="$work/home" XDG_DATA_HOME= \
  "$app" --headless --fast --autoplay --test-mode --data-dir "$work/data" 2>"$work/app.txt") ||
  { tail -40 "$work/app.txt"; fail "the autoplay run of the unpacked program failed"; }
grep -qF "Assets: $root/usr/share/quillo14," "$work/app.txt" ||
  { grep -m3 "Assets:" "$work/app.txt" || true; fail "the program did not take the assets beside it"; }
if grep -E "SoundManager.*(cannot|missing|not found)|Game0301.*(cannot|failed)" "$work/app.txt"; then
  fail "assets did not load"
fi
for game in Game0101 Game0102 Game0201 Game0202 Game0301_ Game0401; do
  ls "$work/data/Highlight/$game"*.png >/dev/null 2>&1 || fail "no album picture of $game"
done
[ ! -e "$work/home/.local/share/quillo14/Highlight" ] || fail "--data-dir was not followed"

# The store screenshots the metainfo names are the pictures tool's, made at build time.
metainfo="$root/usr/share/metainfo/com.tamsel.quillo14.metainfo.xml"
shots=$(grep -oE '<image>[^<]+</image>' "$metainfo" | sed -E 's|.*/([^/<]+)</image>|\1|')
[ -n "$shots" ] || fail "no screenshots in the metainfo"
for s in $shots; do
  python3 - "$build/store/screenshots/$s" <<'PY' || fail "screenshot $s was not made"
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n"
w, h = struct.unpack(">II", head[16:24])
assert (w, h) == (540, 960), (w, h)
PY
done

# The validators, where the machine has them.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/com.tamsel.quillo14.desktop" ||
    fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/com.tamsel.quillo14.metainfo.xml" ||
    fail "appstreamcli validate"
fi
if command -v lintian >/dev/null; then
  lintian --fail-on error --allow-root "$deb" >"$work/lintian.txt" 2>&1 ||
    { cat "$work/lintian.txt"; fail "lintian reports errors"; }
  cat "$work/lintian.txt"
fi
echo "package ok: $(basename "$deb")"
