#!/usr/bin/env bash
# Builds the libraries the browser game links, with Debian's emscripten, from Debian's source
# packages: SDL2, FreeType, SDL2_ttf, SDL2_mixer (no codecs: the game synthesizes its sounds),
# SDL2_image (built-in PNG reader and writer), Box2D and Bullet's three core libraries.
# Header-only libraries (glm, nlohmann-json, spdlog, fmt, CLI11) are copied from their Debian
# -dev packages. Usage: build-deps.sh DEPS_DIR  (installs into DEPS_DIR/root)
# Built once: DEPS_DIR/root/.stamp names the versions it was built from, and a change rebuilds.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
deps=${1:?usage: build-deps.sh DEPS_DIR}; mkdir -p "$deps"; deps=$(cd "$deps" && pwd)
root=$deps/root
jobs=${JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs

packages=(libsdl2 freetype libsdl2-ttf libsdl2-mixer libsdl2-image box2d bullet)
headers=(libglm-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev)
versions() {
  dpkg-query -W -f='${Package} ${Version}\n' emscripten "${headers[@]}"
  for p in "${packages[@]}"; do cat "$deps/src/$p/.unpacked"; done
  sha1sum "$here/build-deps.sh" "$here/bullet/CMakeLists.txt" | cut -d' ' -f1
}
"$here/fetch-sources.sh" "$deps" "${packages[@]}"
stamp=$(versions)
if [[ -f $root/.stamp && "$(cat "$root/.stamp")" == "$stamp" ]]; then exit 0; fi
rm -rf "$root" "$deps/obj" && mkdir -p "$root/include" "$deps/obj"
src=$deps/src
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$root" -DCMAKE_FIND_ROOT_PATH="$root"
        -DCMAKE_PREFIX_PATH="$root" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
        -DSDL2_DIR="$root/lib/cmake/SDL2" -Wno-dev)
build() {  # build NAME SOURCE_DIR [cmake options...]
  local name=$1 dir=$2; shift 2
  local t0=$SECONDS
  emcmake cmake -S "$dir" -B "$deps/obj/$name" "${common[@]}" "$@" >"$deps/obj/$name.log" 2>&1 ||
    { tail -30 "$deps/obj/$name.log"; echo "configuring $name for the browser failed (log: $deps/obj/$name.log)"; exit 1; }
  cmake --build "$deps/obj/$name" -j "$jobs" >>"$deps/obj/$name.log" 2>&1 &&
    cmake --install "$deps/obj/$name" >>"$deps/obj/$name.log" 2>&1 ||
    { tail -30 "$deps/obj/$name.log"; echo "building $name for the browser failed (log: $deps/obj/$name.log)"; exit 1; }
  echo "web dependency $name: $((SECONDS - t0)) s"
}

build sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_ttf "$src/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_INCLUDE_DIRS="$root/include/freetype2" -DFREETYPE_INCLUDE_DIR_ft2build="$root/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_freetype2="$root/include/freetype2" -DFREETYPE_LIBRARY="$root/lib/libfreetype.a"
build sdl2_mixer "$src/libsdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON
build sdl2_image "$src/libsdl2-image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build box2d "$src/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build bullet "$here/bullet" -DBULLET_SOURCE="$src/bullet"
for dir in glm nlohmann spdlog fmt CLI; do cp -r "/usr/include/$dir" "$root/include/"; done
echo "$stamp" >"$root/.stamp"
