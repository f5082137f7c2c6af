// The generated glyph table behind glyph8x8 (see tools/font8x8/).
#pragma once
#include <array>

#include "platform/font8x8.h"

namespace platform::detail {

extern const std::array<Glyph8, 256> kFont8x8;

}  // namespace platform::detail
