#!/usr/bin/env bash
# Checks Tovrel's Debian package as a distribution would, then installs it and plays from the
# installed game: the menu entry and the store metadata validate with no error and no warning, lintian
# finds no error and no warning in the package, the package installs with its dependencies
# (apt-get install, as root; otherwise unpacked into a fresh folder), and the installed game plays the
# first-launch and show-me stories with its own assets and routes. Usage: check-package.sh PACKAGE.deb
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "$1")

desktop-file-validate packaging/org.tovrel.Tovrel.desktop
appstreamcli validate --no-net packaging/org.tovrel.Tovrel.metainfo.xml
# lintian refuses nothing as root but says so; its tags are what counts.
tags=$(lintian "$deb" 2>/dev/null || true)
echo "$tags"
if grep -q '^[EW]:' <<<"$tags"; then
  echo "check-package: lintian found errors or warnings" >&2
  exit 1
fi

if [ "$(id -u)" -eq 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
  game=/usr/games/tovrel
else
  prefix=$(mktemp -d)
  trap 'rm -rf "$prefix"' EXIT
  dpkg-deb -x "$deb" "$prefix"
  game=$prefix/usr/games/tovrel
fi
# From another folder, so that nothing of the source tree can be found by accident.
stories=$(realpath tests/stories)
cd /
for story in first_launch show_me; do
  LANGUAGE=C "$game" --headless --script "$stories/$story.story" >/dev/null
  echo "check-package: the installed game plays $story"
done
