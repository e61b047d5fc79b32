#!/usr/bin/env bash
# Builds the web build's libraries from Debian's source packages with emscripten, into a cache
# keyed by each package's version and the compiler's flags, then gathers them into one prefix.
# The machine's own apt set-up is left alone: sources, lists and caches are private to the cache.
#   tools/web/deps.sh [--one-thread] PREFIX [SOURCE...]
# (the web build passes build-web/deps, its one-thread build --one-thread build-web-st/deps;
# names limit it). The one-thread libraries are built without shared memory or threads.
# Runs at once share the cache: each package is built by one of them, the others wait for it.
set -euo pipefail
threads=1
if [ "${1:-}" = "--one-thread" ]; then
  threads=0
  shift
fi
prefix=$(realpath -m "${1:?usage: deps.sh PREFIX [SOURCE...]}")
shift
only=" $* "
cache=${QUILLO14_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillo14/web-deps}
jobs=${JOBS:-4}
flags="-O2 -pthread"
[ "$threads" = 1 ] || flags="-O2"
onoff() { [ "$threads" = 1 ] && echo ON || echo OFF; }
here=$(cd "$(dirname "$0")" && pwd)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$cache/src" "$cache/stage" "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial" \
  "$cache/apt/parts"

# One deb-src line for the archive the machine's own packages come from.
archive() {
  local uri suite
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    uri=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources)
    suite=$(awk '/^Suites:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources)
  else
    read -r uri suite < <(awk '$1=="deb"{for(i=2;i<=NF;i++) if($i!~/^\[/ && $i!~/\]$/){print $i, $(i+1); exit}}' \
      /etc/apt/sources.list)
  fi
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${uri} ${suite} main"
}
apt_opts=(-o "Dir::Etc::SourceList=$cache/apt/sources.list" -o "Dir::Etc::SourceParts=$cache/apt/parts"
  -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache=$cache/apt/cache" -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)")
archive >"$cache/apt/sources.list"
lists_fresh() { [ -n "$(find "$cache/apt/lists" -name '*Sources*' -mmin -1440 2>/dev/null | head -1)" ]; }
if ! lists_fresh; then
  echo "web deps: reading the source index"
  apt-get "${apt_opts[@]}" update -qq
fi
version() { apt-cache "${apt_opts[@]}" showsrc "$1" | awk '/^Version:/{print $2; exit}'; }
emver=$(emcc --version | head -1 | awk '{print $NF=="()" ? $(NF-1) : $NF}')

# fetch SRC: unpacks the source package once into $cache/src/SRC_VERSION, prints the folder.
fetch() {
  local src=$1 ver dir
  ver=$(version "$src")
  [ -n "$ver" ] || { echo "web deps: no source package $src" >&2; exit 1; }
  dir="$cache/src/${src}_${ver#*:}"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get "${apt_opts[@]}" source -qq "$src=$ver" >/dev/null 2>&1 \
      || apt-get "${apt_opts[@]}" source -qq "$src=$ver")
    touch "$dir/.unpacked"
  fi
  local tree
  tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1)
  echo "$tree"
}

# build SRC RECIPE: runs the recipe in a fresh copy of the source once per key, then merges the
# result into the prefix.
build() {
  local src=$1 recipe=$2 ver key stage tree lock work
  [ "$only" = "  " ] || [[ "$only" == *" $src "* ]] || return 0
  ver=$(version "$src")
  key=$(printf '%s|%s|%s|%s' "$ver" "$emver" "$flags" "$(declare -f "$recipe")" | sha1sum | cut -c1-10)
  stage="$cache/stage/${src}_${ver#*:}_${key}"
  exec {lock}>"$stage.lock"
  flock "$lock"
  if [ ! -f "$stage/.done" ]; then
    echo "web deps: building $src $ver"
    tree=$(fetch "$src")
    # A working copy of its own: a run building the other flavour may be at the same source.
    work="$cache/work/${src}_${key}"
    rm -rf "$stage" "$work" && mkdir -p "$stage/prefix" "$cache/work"
    cp -a "$tree" "$work"
    (cd "$work" && "$recipe" "$stage/prefix") >"$stage.log" 2>&1 \
      || { echo "web deps: $src failed, see $stage.log" >&2; tail -20 "$stage.log" >&2; exit 1; }
    rm -rf "$work"
    touch "$stage/.done"
  fi
  flock -u "$lock"
  exec {lock}>&-
  cp -a "$stage/prefix/." "$prefix/"
}

cm() {  # cmake configure + build + install for emscripten
  local out=$1; shift
  emcmake cmake -S . -B _b -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@"
  cmake --build _b -j "$jobs"
  cmake --install _b
}

r_zlib() {
  CFLAGS="$flags" emconfigure ./configure --static --prefix="$1"
  emmake make -j "$jobs" libz.a
  emmake make install-libs install-headers 2>/dev/null || emmake make install
}
r_png() { cm "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" -DSKIP_INSTALL_PROGRAMS=ON; }
r_freetype() {  # with the zlib built here (its own copy would clash with it at the link)
  cm "$1" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
r_sdl2() { cm "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS="$(onoff)" -DSDL_PTHREADS="$(onoff)"; }
r_sdl2ttf() {  # its static build installs no .pc file: one is written for it
  cm "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  mkdir -p "$1/lib/pkgconfig"
  printf 'prefix=%s\nName: SDL2_ttf\nDescription: TrueType fonts for SDL\nVersion: 2\nRequires: sdl2 freetype2\nLibs: -L${prefix}/lib -lSDL2_ttf\nCflags: -I${prefix}/include/SDL2\n' \
    "$1" >"$1/lib/pkgconfig/SDL2_ttf.pc"
}
r_box2d() { cm "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF; }
r_bullet() { cm "$1" -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
  -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF \
  -DBUILD_CLSOCKET=OFF -DUSE_DOUBLE_PRECISION=OFF; }
r_sqlite() {  # the amalgamation is generated by the host's compiler, then compiled for the web
  local out=$1
  mkdir -p _host && (cd _host && ../configure --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  mkdir -p "$out/lib" "$out/include" "$out/lib/pkgconfig"
  emcc $flags -DSQLITE_THREADSAFE="$threads" -DSQLITE_OMIT_LOAD_EXTENSION -c _host/sqlite3.c -o sqlite3.o
  emar rcs "$out/lib/libsqlite3.a" sqlite3.o
  cp _host/sqlite3.h _host/sqlite3ext.h "$out/include/"
  printf 'prefix=%s\nName: SQLite\nDescription: SQL database engine\nVersion: 3\nLibs: -L${prefix}/lib -lsqlite3\nCflags: -I${prefix}/include\n' \
    "$out" >"$out/lib/pkgconfig/sqlite3.pc"
}
r_fmt() { cm "$1" -DFMT_TEST=OFF -DFMT_DOC=OFF; }
r_json() { cm "$1" -DJSON_BuildTests=OFF -DJSON_Install=ON; }
r_cli11() { cm "$1" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF \
  -DCLI11_PRECOMPILED=OFF; }

mkdir -p "$prefix"
build zlib r_zlib
build libpng1.6 r_png
build freetype r_freetype
build libsdl2 r_sdl2
build libsdl2-ttf r_sdl2ttf
build box2d r_box2d
build bullet r_bullet
build sqlite3 r_sqlite
build fmtlib r_fmt
build nlohmann-json3 r_json
build cli11 r_cli11
echo "web deps: ready in $prefix"
