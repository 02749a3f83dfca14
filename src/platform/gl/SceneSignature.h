#pragma once
// SceneSignature: a 64-bit digest of everything the Renderer reads to draw a World (the
// screen size, each active object's placement and each visible component's look: meshes,
// lamps, camera, sun, screens, pictures, labels, buttons). Two frames with the same
// signature draw the same picture, so the desktop loop shows a frame only when it differs
// from the one on screen: a menu that sits still, or a paused level, costs no drawing.
//
//   const uint64_t s = tv::sceneSignature(world, graphicsMode);
//   if (s != shown) { renderer.render(world); window.swap(); shown = s; }
//
// Cheap next to drawing: one pass over the objects, no GL.
#include <cstdint>

namespace tv {

class World;

uint64_t sceneSignature(const World& world, int graphicsMode);

// The digest of what the 3D view alone reads (the screens left out): the screen size, the mode,
// and each active object outside the screens with its placement and its meshes, sprites, camera
// and sun. Placements count to a tenth of a millimetre and a hundred-thousandth of a turn, far below
// a pixel, so that a car resting on its springs, whose position moves in its last bits, is still.
// While it stays the same the Renderer shows the 3D view it drew before instead of drawing it again.
// At Medium and High (graphicsMode 2 and 3) a world with something that moves by itself (a swaying
// tree, a blinking beacon, the harbour's water) adds the game's clock to both digests.
uint64_t viewSignature(const World& world, int graphicsMode);

}  // namespace tv
