#!/usr/bin/env bash
# Installs the Debian packages Tovrel builds, tests and runs with. Safe to run again.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libbullet-dev
  libfreetype-dev libharfbuzz-dev fonts-dejavu-core libstb-dev nlohmann-json3-dev libglm-dev libtinygltf-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
  libcurl4-openssl-dev libsecret-1-dev libglib2.0-dev dbus libexpat1-dev
  # The WebDAV servers players run, which the cloud tests start on 127.0.0.1 (apache2 brings htpasswd).
  rclone apache2 nginx-light libnginx-mod-http-dav-ext
  # The idle benchmarks press keys in the window and minimise it under a window manager.
  xdotool openbox
  # The level catalogue's checks read the courses from their generator.
  python3
  # The Debian package: built by CPack, checked as a distribution would.
  dpkg-dev file desktop-file-utils appstream lintian
  # The translations: msgfmt compiles the catalogues, the catalogue check is a Python script.
  gettext python3
)
# Only packages that exist under these names in Debian 12; drop any not known to apt.
want=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || want+=("$p")
done
[ ${#want[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${want[@]}"
