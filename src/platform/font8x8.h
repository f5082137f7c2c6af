// The 8 x 8 character font of the graphics adapters, for all 256 codes of code page 437.
// Derived from public-domain bitmap fonts (see tools/ and the font's licence note); box-
// drawing and block characters reach the cell edges so frames join up.
#pragma once
#include <array>
#include <cstdint>

namespace platform {

// Eight rows, top first; bit 7 of a row is the leftmost pixel.
using Glyph8 = std::array<uint8_t, 8>;
const Glyph8& glyph8x8(uint8_t code);

}  // namespace platform
