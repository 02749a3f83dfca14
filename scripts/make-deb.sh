#!/usr/bin/env bash
# Builds Tovrel's Debian package, tovrel_VERSION_ARCH.deb, in the build folder given (default
# build-release): a Release build laid out as Debian lays out games (the program in /usr/games, its
# data in /usr/share/games/tovrel), with Debian's hardening flags, the system's DejaVu fonts in place of
# the bundled copy, and dependencies worked out by dpkg-shlibdeps. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVREL_TESTS=OFF -DTOVREL_BENCH=OFF \
  -DTOVREL_WERROR="${TOVREL_WERROR:-OFF}" \
  -DCMAKE_CXX_FLAGS="$(DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DTOVREL_DATADIR=share/games/tovrel \
  -DTOVREL_BUNDLE_FONTS=OFF >&2
cmake --build "$build" >&2
(cd "$build" && cpack -G DEB >&2)
ls "$build"/tovrel_*.deb
