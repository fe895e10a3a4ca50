#!/usr/bin/env bash
# Builds the libraries of the browser build, static, from Debian's source packages into one prefix:
#   web-libs.sh PREFIX SOURCES_DIR
# SOURCES_DIR holds the unpacked source packages (scripts/web.sh deps fetches them). The prefix's
# name is a hash of this file and of the package versions, so a change here builds them again.
set -euo pipefail
prefix=$1
sources=$2
jobs=${WEB_JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export NODE_PATH=/usr/share/nodejs

# src NAME: the unpacked folder of source package NAME.
src() { find "$sources" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# cmake_lib NAME [SOURCE_DIR] -- CMAKE_OPTIONS...
cmake_lib() {
  local name=$1 dir
  dir=$(src "$name")
  shift
  if [ "$1" != -- ]; then dir=$1 && shift; fi
  shift
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log"
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log"
  cmake --install "$work/$name" >>"$work/$name.log"
}

# The static satellites of SDL export only their "-static" targets; the program names the plain ones.
alias_static() {
  local name=$1
  cat >>"$prefix/lib/cmake/$name/${name}Config.cmake" <<EOF
if(TARGET $name::$name-static AND NOT TARGET $name::$name)
  add_library($name::$name INTERFACE IMPORTED)
  set_target_properties($name::$name PROPERTIES INTERFACE_LINK_LIBRARIES $name::$name-static)
endif()
EOF
}

build_sdl() {
  cmake_lib libsdl2 -- -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

build_freetype() {
  cmake_lib freetype -- -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl_image() {
  # Its installed config asks for the system's jpeg and png libraries unless it uses its own copies;
  # the stb back end needs neither.
  local dir=$work/sdl2-image-source
  cp -a "$(src libsdl2-image)" "$dir"
  sed -i 's/if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED/& AND NOT SDL2IMAGE_BACKEND_STB/' \
    "$dir/SDL2_imageConfig.cmake.in"
  # The assets are PNG and JPEG pictures; screenshots are written as PNG.
  local format off=()
  for format in AVIF BMP GIF JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV JPG_SAVE; do
    off+=("-DSDL2IMAGE_$format=OFF")
  done
  cmake_lib libsdl2-image "$dir" -- -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF "${off[@]}"
  alias_static SDL2_image
}

build_sdl_ttf() {
  cmake_lib libsdl2-ttf -- -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  alias_static SDL2_ttf
}

build_sdl_mixer() {
  cmake_lib libsdl2-mixer -- -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
  alias_static SDL2_mixer
}

build_tinyxml2() {
  cmake_lib tinyxml2 -- -Dtinyxml2_BUILD_TESTING=OFF
}

# SQLite: the amalgamation made with the host's tools, compiled for the browser without threads or
# loadable extensions, with the config that CMake's FindSQLite3 reads (header and library).
build_sqlite() {
  local dir
  dir=$(src sqlite3)
  cp -a "$dir" "$work/sqlite"
  (cd "$work/sqlite" && ./configure --disable-tcl >"$work/sqlite.log" && make sqlite3.c >>"$work/sqlite.log")
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
  cp "$work/sqlite/sqlite3.h" "$work/sqlite/sqlite3ext.h" "$prefix/include/"
  mkdir -p "$prefix/lib/pkgconfig"
  printf 'prefix=%s\nName: sqlite3\nDescription: SQLite\nVersion: 3\nLibs: -L${prefix}/lib -lsqlite3\nCflags: -I${prefix}/include\n' \
    "$prefix" >"$prefix/lib/pkgconfig/sqlite3.pc"
}

build_nettle() {
  local dir
  dir=$(src nettle)
  cp -a "$dir" "$work/nettle"
  (cd "$work/nettle" &&
    emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" --disable-assembler \
      --disable-shared --disable-public-key --disable-openssl --disable-documentation >"$work/nettle.log" &&
    emmake make -j "$jobs" >>"$work/nettle.log" && emmake make install >>"$work/nettle.log")
}

# nlohmann-json is headers only: the Debian package's headers and CMake config serve as they are.
copy_json() {
  cp -a /usr/include/nlohmann "$prefix/include/"
  mkdir -p "$prefix/share/cmake"
  cp -a /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

mkdir -p "$prefix/include" "$prefix/lib"
for step in build_sdl build_freetype build_sdl_image build_sdl_ttf build_sdl_mixer build_tinyxml2 \
  build_sqlite build_nettle copy_json; do
  start=$SECONDS
  if ! "$step"; then
    echo "web-libs: $step failed; the end of its log:" >&2
    tail -n 40 "$work"/*.log >&2
    exit 1
  fi
  echo "web-libs: $step took $((SECONDS - start)) s"
done
