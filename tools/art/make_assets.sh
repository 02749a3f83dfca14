#!/bin/sh
# Regenerates every picture and sound of Tovrel from the sources in this folder.
#
#   tools/art/make_assets.sh [assets dir] [build dir]
#
# Defaults: the repository's assets/ and /tmp/tovrel-art-build. Needs a C++20 compiler and Debian's
# libstb-dev (stb_image_write.h, stb_image.h); nothing else. The outputs are deterministic, so a clean
# run leaves `git status` unchanged.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
assets=${1:-"$root/assets"}
build=${2:-/tmp/tovrel-art-build}
cxx=${CXX:-c++}
flags="-std=c++20 -O2 -Wall -Wextra"

mkdir -p "$build" "$assets"

echo "compiling the asset makers into $build"
$cxx $flags -o "$build/make_images" "$here/make_images.cpp" "$here/raster.cpp"
$cxx $flags -o "$build/make_sounds" "$here/make_sounds.cpp"
$cxx $flags -o "$build/contact_sheet" "$here/contact_sheet.cpp" "$here/raster.cpp"

"$build/make_images" "$assets"
"$build/make_sounds" "$assets"

# The UI font: DejaVu Sans from Debian's fonts-dejavu-core, shipped with its licence.
fonts=/usr/share/fonts/truetype/dejavu
if [ -f "$fonts/DejaVuSans-Bold.ttf" ]; then
    mkdir -p "$assets/Fonts"
    cp "$fonts/DejaVuSans-Bold.ttf" "$fonts/DejaVuSans.ttf" "$assets/Fonts/"
    cp /usr/share/doc/fonts-dejavu-core/copyright "$assets/Fonts/LICENSE-DejaVu.txt"
    echo "  Fonts/DejaVuSans-Bold.ttf, Fonts/DejaVuSans.ttf, Fonts/LICENSE-DejaVu.txt"
else
    echo "  fonts-dejavu-core is not installed: keeping the fonts already in $assets/Fonts"
fi

# A review sheet of the UI pictures (not shipped).
"$build/contact_sheet" "$build/ui_sheet.png" 160 8 "$assets"/Images/UI/*.png "$assets"/Images/icon.png \
    "$assets"/Images/Textures/*.png
echo "review sheet: $build/ui_sheet.png"
