#!/usr/bin/env bash
# Renders the icon's hicolor sizes from the scalable icon (needs rsvg-convert, from librsvg2-bin).
# The pictures are kept in the tree, so that building the game needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")"
for s in 16 22 24 32 48 64 128 256 512; do
  mkdir -p "hicolor/${s}x${s}/apps"
  rsvg-convert -w "$s" -h "$s" org.tovrel.Tovrel.svg -o "hicolor/${s}x${s}/apps/org.tovrel.Tovrel.png"
done
