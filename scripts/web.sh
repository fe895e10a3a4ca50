#!/usr/bin/env bash
# The game in a web browser:
#   web.sh deps    installs the toolchain, the browser, the gateway and the test driver, and builds
#                  the libraries from Debian's source packages into a cache outside the clone
#                  ($GAMEHALL_WEB_CACHE, default ~/.cache/gamehall-web), keyed by their versions
#   web.sh build   builds build-web/page/ (index.html with its js, wasm and data packages) and
#                  build-web/gamehall_node.js (the same program for node, for the scenario suite)
#   web.sh serve   starts a development hall server behind a WebSocket gateway and serves the page
#                  on 127.0.0.1, printing the address (ports: $GAMEHALL_HALL_PORT, default 47400,
#                  $GAMEHALL_GATEWAY_PORT 47401, $GAMEHALL_WEB_PORT 8080); Ctrl-C stops them
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${GAMEHALL_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/gamehall-web}
export NODE_PATH=/usr/share/nodejs

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

install_packages() {
  local missing=() p
  for p in emscripten chromium websockify fonttools dpkg-dev python3; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# A deb-src entry beside the machine's own deb entry (same addresses and suites), for apt-get source.
enable_sources() {
  local list=/etc/apt/sources.list.d/gamehall-web-src.sources
  [ -f "$list" ] && return
  local found=""
  for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
    [ -f "$f" ] || continue
    if [[ $f == *.sources ]]; then
      sed -n '/^Types:.*\bdeb\b/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/' >"/tmp/gamehall-src.$$"
    else
      sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >"/tmp/gamehall-src.$$"
      list=/etc/apt/sources.list.d/gamehall-web-src.list
    fi
    [ -s "/tmp/gamehall-src.$$" ] && found=$f && break
  done
  [ -n "$found" ] || { echo "web.sh: no Debian deb entry to copy for the source packages" >&2; exit 1; }
  $sudo cp "/tmp/gamehall-src.$$" "$list"
  rm -f "/tmp/gamehall-src.$$"
  $sudo apt-get update -qq
}

source_packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3 tinyxml2 nettle)

# The newest version of source package NAME that apt knows.
source_version() { apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1; }

# The folder of the built libraries: named by a hash of the recipe, the toolchain and the versions.
libs_prefix() {
  local key p
  key=$({
    cat scripts/web-libs.sh
    emcc --version 2>/dev/null | head -n 1
    for p in "${source_packages[@]}"; do echo "$p $(source_version "$p")"; done
  } | sha256sum | cut -c1-16)
  echo "$cache/libs-$key"
}

build_libs() {
  local prefix=$1
  [ -f "$prefix/.complete" ] && return
  local sources="$cache/sources" p
  mkdir -p "$sources"
  for p in "${source_packages[@]}"; do
    local version
    version=$(source_version "$p")
    [ -n "$version" ] || { echo "web.sh: apt knows no source package $p" >&2; exit 1; }
    version=${version#*:}
    [ -d "$sources/$p-${version%-*}" ] && continue
    (cd "$sources" && apt-get source -qq --download-only "$p=$(source_version "$p")" >/dev/null &&
      dpkg-source -x --skip-patches "$(ls -t ${p}_*.dsc | head -n 1)" "$p-${version%-*}" >/dev/null)
  done
  # Their CMake files name the prefix, so they are built in place; a run that stopped half-way
  # left no mark and starts again. Builds of other versions go.
  rm -rf "$cache"/libs-*
  echo "web.sh: building the libraries into $prefix"
  bash scripts/web-libs.sh "$prefix" "$sources"
  touch "$prefix/.complete"
}

# The browser test driver (no browser of its own: the tests start Debian's chromium).
install_driver() {
  [ -f tests/web/node_modules/playwright-core/package.json ] && return
  (cd tests/web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
}

deps() {
  install_packages
  enable_sources
  build_libs "$(libs_prefix)"
  install_driver
}

# build-web/assets: the native tree's assets (its host tools make them) and the two fonts, cut to
# the characters of the program's own texts.
web_assets() {
  cmake --preset default >/dev/null
  cmake --build --preset default --target gamehall_assets gamehall_icons -j "$(nproc)" >/dev/null
  rm -rf build-web/assets
  mkdir -p build-web
  cp -al build/assets build-web/assets 2>/dev/null || cp -a build/assets build-web/assets
  find build-web/assets \( -name CMakeFiles -o -name '*.cmake' -o -name CTestTestfile.cmake \) -prune \
    -exec rm -rf {} +
  mkdir -p build-web/assets/fonts
  python3 scripts/web-font-text.py . build-web/assets >build-web/font-text.txt
  local cjk
  cjk=$(fc-match -f '%{file}:%{index}' 'sans-serif:lang=zh-cn')
  pyftsubset "${cjk%:*}" --font-number="${cjk##*:}" --text-file=build-web/font-text.txt \
    --output-file=build-web/assets/fonts/cjk.ttf
  pyftsubset "$(fc-match -f '%{file}' 'sans-serif')" --text-file=build-web/font-text.txt \
    --output-file=build-web/assets/fonts/latin.ttf
}

build() {
  local prefix
  prefix=$(libs_prefix)
  [ -f "$prefix/.complete" ] || { echo "web.sh: the libraries are not built; run: bash scripts/web.sh deps" >&2; exit 1; }
  web_assets
  # A tree configured over other libraries starts again.
  grep -qs "CMAKE_PREFIX_PATH:UNINITIALIZED=$prefix\$" build-web/cmake/CMakeCache.txt || rm -rf build-web/cmake
  PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" emcmake cmake -S . -B build-web/cmake -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DGAMEHALL_BENCH=OFF -DGAMEHALL_JNI=OFF -DBUILD_TESTING=OFF \
    -DGAMEHALL_WEB_ASSETS="$root/build-web/assets" >/dev/null
  cmake --build build-web/cmake -j "$(nproc)" --target gamehall_node gamehall_page
  cp build-web/cmake/gamehall_node.js build-web/cmake/gamehall_node.wasm build-web/
  page
}

# build-web/page/: the program, the first load's package (every asset but the songs' music), each
# song's music as its own file fetched when first played, and the page's own files.
page() {
  local out=build-web/page first=build-web/first-load
  rm -rf "$out" "$first"
  mkdir -p "$out/songs"
  cp build-web/cmake/page/index.html build-web/cmake/page/index.js build-web/cmake/page/index.wasm "$out/"
  cp web/page.js web/service-worker.js web/manifest.webmanifest "$out/"
  cp -al build-web/assets "$first" 2>/dev/null || cp -a build-web/assets "$first"
  mv "$first"/audio/song[0-9]*.mp3 "$out/songs/"
  python3 /usr/share/emscripten/tools/file_packager.py "$out/gamehall.data" --preload "$first@/assets" \
    --js-output="$out/gamehall.data.js" >/dev/null
  rm -rf "$first"
  cp build/packaging/icons/128x128/apps/*.png "$out/icon-128.png"
  cp build/packaging/icons/256x256/apps/*.png "$out/icon-256.png"
  # Each build's worker keeps its own store of files.
  sed -i "s/BUILD_ID/$(cat "$out"/index.wasm "$out"/gamehall.data "$out"/*.js | sha256sum | cut -c1-12)/" \
    "$out/service-worker.js"
}

serve() {
  [ -f build-web/page/index.html ] || { echo "web.sh: no page yet; run: bash scripts/web.sh build" >&2; exit 1; }
  cmake --build --preset default --target hallserver >/dev/null
  local hall=${GAMEHALL_HALL_PORT:-47400} gateway=${GAMEHALL_GATEWAY_PORT:-47401} web=${GAMEHALL_WEB_PORT:-8080}
  local pids=()
  trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
  build/tools/hallserver/hallserver --port "$hall" --seconds 14400 >/tmp/gamehall-hallserver.log 2>&1 &
  pids+=($!)
  websockify "127.0.0.1:$gateway" "127.0.0.1:$hall" >/tmp/gamehall-gateway.log 2>&1 &
  pids+=($!)
  python3 -m http.server --bind 127.0.0.1 --directory build-web/page "$web" >/tmp/gamehall-web.log 2>&1 &
  pids+=($!)
  echo "The game: http://127.0.0.1:$web/index.html?user=${GAMEHALL_USER:-1001}&hall=ws://127.0.0.1:$gateway"
  echo "(offline: http://127.0.0.1:$web/index.html; logs in /tmp/gamehall-*.log; Ctrl-C stops)"
  wait -n "${pids[@]}"
}

case ${1:-} in
  deps) deps ;;
  build) build ;;
  serve) serve ;;
  *)
    sed -n '2,10s/^# \{0,1\}//p' "$0" >&2
    exit 2
    ;;
esac
