#!/usr/bin/env bash
# The game in a browser: WebAssembly and WebGL 2 through Debian's emscripten.
#
#   scripts/web.sh build    third-party libraries once into the cache, then the game into build-web/
#   scripts/web.sh test     the browser tests (headless Chromium) and the stories under node
#   scripts/web.sh serve    serves build-web/ on http://127.0.0.1:8000/ (any static server will do)
#
# Bullet, FreeType, SDL2 and SDL2_mixer come from Debian's own source packages of the release this
# machine runs, built with em++ into $TOVREL_WEB_CACHE (default .web-cache/ in the checkout); the
# cache is kept across builds, and a library is built again only when its stamp is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${TOVREL_WEB_CACHE:-$root/.web-cache}
out=${TOVREL_WEB_BUILD_DIR:-$root/build-web}
jobs=${TOVREL_WEB_JOBS:-$(nproc)}
# Debian's emscripten finds its JavaScript helpers (acorn) only on the system's node path.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE=${EM_CACHE:-/usr/share/emscripten/cache}

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

install_packages() {
  local want=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || want+=("$p")
  done
  [ ${#want[@]} -eq 0 ] && return 0
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${want[@]}"
}

# The source packages, through a private apt list with the deb-src line of this release (the system's
# own lists are left as they are).
fetch_sources() {
  local src=$cache/src
  [ -f "$src/.fetched" ] && return 0
  mkdir -p "$src" "$cache/apt/lists/partial" "$cache/apt/archives/partial"
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "deb-src http://deb.debian.org/debian $suite main" >"$cache/apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$cache/apt/sources.list" -o "Dir::Etc::SourceParts=-"
              -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache=$cache/apt" -o "APT::Get::List-Cleanup=0" -o "APT::Sandbox::User=$(id -un)")
  apt-get "${opts[@]}" update -qq
  (cd "$src" && apt-get "${opts[@]}" source --download-only -qq bullet freetype harfbuzz libsdl2 libsdl2-mixer)
  local dsc
  for dsc in "$src"/*.dsc; do
    local name
    name=$(basename "$dsc" .dsc)
    name=${name%%_*}
    rm -rf "${src:?}/$name"
    dpkg-source --no-check -x "$dsc" "$src/$name" >/dev/null
  done
  touch "$src/.fetched"
}

cmake_lib() {  # name source-dir [cmake options...]
  local name=$1 dir=$2
  shift 2
  [ -f "$cache/stamp/$name" ] && return 0
  echo "web: building $name"
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$dir" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/prefix" -DCMAKE_PREFIX_PATH="$cache/prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$cache/build/$name" -j "$jobs" >/dev/null
  cmake --install "$cache/build/$name" >/dev/null
  mkdir -p "$cache/stamp" && touch "$cache/stamp/$name"
}

# Bullet's three unity files (the collision, dynamics and linear maths libraries) are all the game uses.
build_bullet() {
  [ -f "$cache/stamp/bullet" ] && return 0
  echo "web: building bullet"
  local s=$cache/src/bullet/src o=$cache/build/bullet
  rm -rf "$o" && mkdir -p "$o" "$cache/prefix/lib" "$cache/prefix/include/bullet"
  local lib pids=()
  for lib in LinearMath BulletCollision BulletDynamics; do
    em++ -O2 -DNDEBUG -I"$s" -c "$s/bt${lib}All.cpp" -o "$o/$lib.o" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p"; done
  emar rcs "$cache/prefix/lib/libbullet.a" "$o"/*.o
  (cd "$s" && find . -name '*.h' -exec cp --parents {} "$cache/prefix/include/bullet/" \;)
  mkdir -p "$cache/stamp" && touch "$cache/stamp/bullet"
}

# Compiles the C files listed on standard input into $cache/build/NAME and archives them into
# libNAME.a of the prefix, $jobs at a time.
compile_c() {  # name flags...
  local name=$1
  shift
  local o=$cache/build/$name
  rm -rf "$o" && mkdir -p "$o" "$cache/prefix/lib"
  # One object per source, named after its path (several folders hold files of the same name).
  xargs -P "$jobs" -I{} sh -c 'f="$1"; shift; exec emcc -O2 -w "$@" -c "$f" -o "'"$o"'/$(echo "$f" | tr / _).o"' _ {} "$@"
  emar rcs "$cache/prefix/lib/lib$name.a" "$o"/*.o
}

# SDL2 with its own emscripten configuration header (include/SDL_config_emscripten.h): its sources
# compiled straight, the emscripten backends only, as emscripten's own SDL2 port builds it. Its
# configure step would spend minutes asking the compiler what that header already says.
build_sdl2() {
  [ -f "$cache/stamp/sdl2" ] && return 0
  echo "web: building sdl2"
  local s=$cache/src/libsdl2/src d
  local dirs=(. atomic audio audio/emscripten audio/disk audio/dummy cpuinfo dynapi events file
              filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual
              loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render
              render/software render/opengles2 sensor sensor/dummy stdlib thread thread/generic timer
              timer/unix video video/emscripten video/dummy video/yuv2rgb)
  for d in "${dirs[@]}"; do ls "$s/$d"/*.c; done | compile_c SDL2 -I"$cache/src/libsdl2/include"
  mkdir -p "$cache/prefix/include/SDL2"
  cp "$cache/src/libsdl2/include/"*.h "$cache/prefix/include/SDL2/"
  mkdir -p "$cache/stamp" && touch "$cache/stamp/sdl2"
}

# SDL_mixer with the one kind of sound the game has: WAV.
build_sdl2_mixer() {
  [ -f "$cache/stamp/sdl2_mixer" ] && return 0
  echo "web: building sdl2_mixer"
  local s=$cache/src/libsdl2-mixer
  ls "$s"/src/*.c "$s"/src/codecs/load_*.c "$s"/src/codecs/music_wav.c "$s"/src/codecs/mp3utils.c |
    compile_c SDL2_mixer -DMUSIC_WAV -I"$s/include" -I"$s/src" -I"$s/src/codecs" -I"$cache/prefix/include/SDL2"
  cp "$s/include/SDL_mixer.h" "$cache/prefix/include/SDL2/"
  mkdir -p "$cache/stamp" && touch "$cache/stamp/sdl2_mixer"
}

# HarfBuzz from its one-file build (src/harfbuzz.cc), on the FreeType above, without threads.
build_harfbuzz() {
  [ -f "$cache/stamp/harfbuzz" ] && return 0
  echo "web: building harfbuzz"
  local s=$cache/src/harfbuzz/src o=$cache/build/harfbuzz
  rm -rf "$o" && mkdir -p "$o" "$cache/prefix/lib" "$cache/prefix/include/harfbuzz"
  em++ -O2 -DNDEBUG -w -DHAVE_FREETYPE -DHB_NO_MT -I"$cache/prefix/include/freetype2" -c "$s/harfbuzz.cc" -o "$o/harfbuzz.o"
  emar rcs "$cache/prefix/lib/libharfbuzz.a" "$o/harfbuzz.o"
  cp "$s"/hb.h "$s"/hb-*.h "$cache/prefix/include/harfbuzz/"
  mkdir -p "$cache/stamp" && touch "$cache/stamp/harfbuzz"
}

build_deps() {
  install_packages emscripten dpkg-dev cmake ninja-build gettext nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core
  fetch_sources
  build_bullet
  cmake_lib freetype "$cache/src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_harfbuzz
  build_sdl2
  build_sdl2_mixer
}

build_game() {
  build_deps
  emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVREL_WERROR="${TOVREL_WERROR:-OFF}" \
    -DTOVREL_WEB_PREFIX="$cache/prefix" >/dev/null
  cmake --build "$out/cmake" -j "$jobs" --target tovrel tovrel-node
  local f
  for f in tovrel.js tovrel.wasm tovrel.data tovrel-node.js tovrel-node.wasm; do
    cp "$out/cmake/$f" "$out/$f"
  done
  cp "$root/web/index.html" "$out/index.html"
  echo "web: the page is in $out/ (serve it: scripts/web.sh serve)"
}

# The stories played in the page: a dozen that together walk the menus, the garage, the levels and the
# services the page has.
page_stories=(first_launch menus_first_launch menus_settings park_straight crash_obstacle garage_buying
              daily_challenge_list pack2_opens_after_pack1 restart_keeps_store reminders star_clock_warning
              rate_prompt_rules show_me)

test_web() {
  [ -f "$out/tovrel.js" ] || { echo "web: no build in $out (scripts/web.sh build first)" >&2; exit 1; }
  install_packages chromium xvfb xauth rclone
  # Node.js and npm come with emscripten's dependencies on Debian; a machine with its own Node keeps it.
  command -v npm >/dev/null || install_packages npm
  (cd "$root/web/test" && npm ci --no-audit --no-fund --loglevel=error)
  local native=${TOVREL_BUILD_DIR:-$root/build}/tovrel
  [ -x "$native" ] || { echo "web: the desktop build $native is needed beside the page (scripts/test.sh builds it)" >&2; exit 1; }
  echo "web: the stories under node, beside the desktop build"
  node "$root/web/test/stories.mjs" "$out/tovrel-node.js" "$native" "$root"/tests/stories/*.story
  local names=()
  for s in "${page_stories[@]}"; do names+=("$s.story"); done
  echo "web: the page in headless Chromium"
  local run=(node "$root/web/test/run.mjs" "$out" --native "$native" --shots "$out/shots" --stories "$root/tests/stories" "${names[@]}")
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}"
  else
    "${run[@]}"
  fi
  # What a player downloads, compressed as a web server sends it: the program under 2 MB, the assets
  # under 8 MB.
  local f limit size failed=0
  for f in tovrel.wasm:2 tovrel.data:8; do
    limit=$(( ${f#*:} * 1024 * 1024 ))
    f=${f%:*}
    size=$(gzip -9c "$out/$f" | wc -c)
    echo "web: $f is $size bytes compressed ($(stat -c %s "$out/$f") as it stands; at most $limit)"
    [ "$size" -le "$limit" ] || failed=1
  done
  return $failed
}

case "${1:-build}" in
  deps) build_deps ;;
  build) build_game ;;
  test) test_web ;;
  serve) exec python3 -m http.server --bind 127.0.0.1 --directory "$out" "${2:-8000}" ;;
  *) echo "usage: scripts/web.sh build|test|serve" >&2; exit 2 ;;
esac
