#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit tests and automation stories).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build=${TOVREL_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVREL_WERROR="${TOVREL_WERROR:-OFF}" >/dev/null
cmake --build "$build"
# Window tests run under a virtual display when there is no real one.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
fi
exec ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
