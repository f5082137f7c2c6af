// The screen back end (devices 20, 21, 22, 25, 27): graphics modes, and every pixel of
// lines, markers and text as the library fixes them, so a plot looks the same on every
// implementation. Drawing goes to the toolkit's video model (screen::tk().video).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "device/backend.h"
#include "device/library.h"
#include "platform/video.h"

namespace device {

// The raster being drawn and how a pixel value is written on it.
struct RasterTarget {
  platform::Raster& raster;
  int32_t IDEV;
  uint8_t colour_mask;  // 1 on CGA, 5 on a 64 KB EGA (values 0, 1, 4, 5), else 15
  bool hercules;        // 21, 25: pixels written as bits of display memory
};
// The target for the library's current screen device; the video must be in graphics.
RasterTarget raster_target(Library& lib);

// Line stepping kinds of RASLIN.
enum LineKind : int { kAxisParallel = 0, kXMajor = 1, kYMajor = 2 };

// One pixel of colour c, normal or XOR. On the Hercules raster a normal write sets the
// bit when c != 0 and clears it when c = 0; an XOR write clears a set bit and otherwise
// writes normally. Elsewhere the value is c, or c exclusive-ored into the pixel.
void RASPIX(const RasterTarget& t, int x, int y, int colour, bool xor_mode);
// The raw line stepper: from (x1, y1), L steps along x (xstep) or y (ystep); kinds 1 and
// 2 follow the slope dy/dx with 16-bit style truncating divisions and write the first
// pixel twice; styles 2..5 skip 2-pixel gaps after their on-runs.
void RASLIN(const RasterTarget& t, int colour, int style, bool xor_mode, int x1, int y1, int L,
            bool xstep, bool ystep, int dx, int dy, int kind);
// One PLINE segment between two pixels: dropped when an end is off the raster or both
// ends are the same pixel; colour and style from the decoded line type.
void SCRSEG(Library& lib, const RasterTarget& t, const LineSpec& line, int32_t x1, int32_t y1,
            int32_t x2, int32_t y2);
// One marker centred on a pixel; dropped unless its whole box lies on the raster.
void screen_marker(Library& lib, const RasterTarget& t, int32_t x, int32_t y,
                   const MarkerSpec& marker);
// Text placement: start pixel by MODE, justification, pull-back onto the raster, RASTXT.
void screen_text(Library& lib, const RasterTarget& t, const TextSpec& text);
// Writes the characters from (x, y): 8 x 8 font, or the small 6 x 6 digit font (only
// "+" to "9"; other characters leave their cell empty); vertical text stacks downwards.
void RASTXT(const RasterTarget& t, int colour, bool small_font, bool vertical, bool xor_mode,
            int x, int y, std::string_view text);
// The small font's six rows for "+" to "9", "e" and "E", or null for any other character.
const std::array<uint8_t, 6>* small_glyph(uint8_t ch);

class RasterBackend : public Backend {
 public:
  void begin(Library& lib) override;
  void resume(Library& lib) override { begin(lib); }
  void to_text(Library& lib) override;
  void polyline(Library& lib, const Points& p, const LineSpec& line,
                const MarkerSpec& marker) override;
  void marker(Library& lib, float x, float y, const MarkerSpec& marker) override;
  void text(Library& lib, const TextSpec& text) override;
  void end(Library& lib) override;
};

}  // namespace device
