// The 8 x 8 font: a look-up in the generated table (tools/font8x8/).
#include "platform/font8x8.h"

#include "platform/font_data.h"

namespace platform {

const Glyph8& glyph8x8(uint8_t code) { return detail::kFont8x8[code]; }

}  // namespace platform
