// The procedurally drawn pictures behind "shape:<name>" sprites, painted into pixmaps.
//
// Ground tiles, isometric diamonds 200x100 (one grid cell at 100 pixel units per world unit):
//   grass0 grass1 grass2 grass3   grass with soft noise; 1 has tiny flowers, 2 clover patches, 3 tufts
//   soil                          a tilled plot with furrows and a raised rim
//   path                          a sandy footpath with pebbles
//   road                          a road along the tile's rising axis: kerbs and a dashed centre line
//   water                         water with ripples (the pier)
//   diamond                       a plain white diamond (footprint markers, tinted)
//   cell                          a white grid cell outline with a faint fill (tinted)
// Scenery: fence, fence2 (upgraded white pickets) 100x90, one segment rising to the right (mirror for
//   the other axis); gate, gate2 (upgraded, white under a green arch) 100x90 on the same ground line
//   as a fence segment; shadow 120x60, a soft ellipse to put under objects.
// Interface (nine-sliced when drawn at another size):
//   panel 96x96 (cream, border, drop shadow), panel_dark 96x96 (wood), slot 64x64 (sunken cell),
//   button_green button_blue button_orange button_red button_grey 96x64,
//   bar_back bar_fill bar_fill_blue 64x24 (progress bar back and fills).
// Plain: white 8x8, circle 128x128, glow 128x128 (soft radial), arrow 64x64 (pointing right),
//   bubble 120x100 (speech bubble with a tail at the bottom).
// Flags: flag_<code> 96x64 for the language codes (see flag_art.h).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/sdl/pixmap.h"

namespace eng {

// Nine-slice borders in natural pixels; all zero = stretch the whole picture.
struct SliceInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

struct ShapeImage {
  Pixmap pixels;
  SliceInsets slice;
};

// name is without the "shape:" prefix; nullopt for an unknown name. scale = texels per natural pixel.
std::optional<ShapeImage> paintShape(std::string_view name, int scale);
std::vector<std::string_view> shapeNames();

}  // namespace eng
