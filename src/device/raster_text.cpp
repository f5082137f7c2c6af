// Text on the screen raster: where a text starts (units, justification, pull-back onto
// the raster) and the glyph rows written from there, in the 8 x 8 font or the program's
// own 6 x 6 digit font used for axis numbers.
#include <array>
#include <cmath>

#include "device/device.h"
#include "device/raster.h"
#include "device/transform.h"
#include "platform/font8x8.h"

namespace device {

namespace {

// Rows of "+" (2Bh) to "9" (39h), top first, bit 7 leftmost.
constexpr std::array<std::array<uint8_t, 6>, 15> kSmallFont = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // +
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // ,
    {0x00, 0x00, 0x00, 0xF8, 0x00, 0x00},  // -
    {0x00, 0x00, 0x00, 0x00, 0x60, 0x60},  // .
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // /
    {0x70, 0x88, 0x88, 0x88, 0x88, 0x70},  // 0
    {0x20, 0x60, 0x20, 0x20, 0x20, 0x70},  // 1
    {0x70, 0x88, 0x10, 0x60, 0x80, 0xF8},  // 2
    {0xF8, 0x08, 0x70, 0x08, 0x88, 0x70},  // 3
    {0x10, 0x30, 0x50, 0x90, 0xF8, 0x10},  // 4
    {0xF8, 0x80, 0xF0, 0x08, 0x88, 0x70},  // 5
    {0x78, 0x80, 0xB0, 0xC8, 0x88, 0x70},  // 6
    {0xF8, 0x08, 0x10, 0x20, 0x40, 0x80},  // 7
    {0x70, 0x88, 0x70, 0x88, 0x88, 0x70},  // 8
    {0x70, 0x88, 0x70, 0x08, 0x08, 0x70},  // 9
}};

// "e" and "E", beyond the digits: the exponent form of axis numbers too small or too
// large for a fixed form ("1e-09") must read on the screen as on paper.
constexpr std::array<uint8_t, 6> kSmallLowerE = {0x00, 0x70, 0x88, 0xF8, 0x80, 0x70};
constexpr std::array<uint8_t, 6> kSmallUpperE = {0xF8, 0x80, 0xF0, 0x80, 0x80, 0xF8};

// Truncation toward zero of a position, or nothing when it is not finite.
bool to_pixel(long double v, int32_t& out) {
  if (!std::isfinite(v)) return false;
  out = pixel_from(v);
  return true;
}

// The start pixel of a text by its MODE, before justification.
bool start_pixel(const Library& lib, const TextSpec& text, int32_t& px, int32_t& py) {
  const long double X = text.x, Y = text.y;
  switch (text.mode) {
    case 2: {
      float xd = lib.XMIN + text.x * (lib.XMAX - lib.XMIN);
      float yd = lib.YMIN + text.y * (lib.YMAX - lib.YMIN);
      return to_pixel(x_pixel_exact(lib, xd), px) && to_pixel(y_pixel_exact(lib, yd), py);
    }
    case 3:
      return to_pixel((X - lib.PXL) / (static_cast<long double>(lib.PXR) - lib.PXL) * lib.NX, px) &&
             to_pixel((1.0L - (Y - lib.PYB) / (static_cast<long double>(lib.PYT) - lib.PYB)) * lib.NY,
                      py);
    case 4:
      return to_pixel(lib.NX * X, px) && to_pixel((1.0L - Y) * lib.NY, py);
    case 5:
      return to_pixel(X, px) && to_pixel(Y, py);
    default:
      return to_pixel(x_pixel_exact(lib, text.x), px) && to_pixel(y_pixel_exact(lib, text.y), py);
  }
}

// Writes one glyph row of up to 8 pixels starting at column x.
void glyph_row(const RasterTarget& t, bool mono, int colour, bool xor_mode, int x, int y,
               uint8_t bits) {
  for (int k = 0; k < 8; ++k) {
    if (!(bits & (0x80 >> k))) continue;
    if (mono) {  // display bytes merged by OR or exclusive-or; the colour is not used
      if (xor_mode) t.raster.xor_pixel(x + k, y, 1);
      else t.raster.set(x + k, y, 1);
    } else {  // the glyph bits select the pixels that take (or are xor-ed with) the colour
      auto value = static_cast<uint8_t>(colour & t.colour_mask);
      if (xor_mode) t.raster.xor_pixel(x + k, y, value);
      else t.raster.set(x + k, y, value);
    }
  }
}

}  // namespace

const std::array<uint8_t, 6>* small_glyph(uint8_t ch) {
  if (ch == 'e') return &kSmallLowerE;
  if (ch == 'E') return &kSmallUpperE;
  if (ch < '+' || ch > '9') return nullptr;
  return &kSmallFont[ch - '+'];
}

void RASTXT(const RasterTarget& t, int colour, bool small_font, bool vertical, bool xor_mode,
            int x, int y, std::string_view text) {
  const int cell = small_font ? 6 : 8;
  const bool mono = is_mono_screen(t.IDEV);
  int cx = x, cy = y;
  for (char c : text) {
    auto code = static_cast<uint8_t>(c);
    if (small_font) {
      if (const auto* rows = small_glyph(code))
        for (int r = 0; r < 6; ++r) glyph_row(t, mono, colour, xor_mode, cx, cy + r, (*rows)[r]);
    } else {
      const platform::Glyph8& rows = platform::glyph8x8(code);
      for (int r = 0; r < 8; ++r) glyph_row(t, mono, colour, xor_mode, cx, cy + r, rows[r]);
    }
    if (vertical) cy += cell;
    else cx += cell;
  }
}

void screen_text(Library& lib, const RasterTarget& t, const TextSpec& text) {
  int32_t px = 0, py = 0;
  if (!start_pixel(lib, text, px, py)) return;
  const bool small_font = text.height < 0.0f;
  const int cw = small_font ? 6 : 8, ch = cw;
  const bool vertical = text.angle > 45.0f;
  const int n = static_cast<int>(text.text.size());
  int dx = 0, dy = 0;
  if (!vertical) {
    if (text.just >= 20) dx = -(cw * n) / 2;
    if (text.just >= 30) dx = -(cw * n);
    if (text.just % 10 == 2) dy = -ch / 2;
    if (text.just % 10 == 1) dy = -ch;
  } else {
    if (text.just >= 20) dy = -(ch * n) / 2;
    if (text.just >= 30) dy = -(ch * n);
    if (text.just % 10 == 2) dx = -cw / 2;
    if (text.just % 10 == 3) dx = -cw;
  }
  px += dx;
  py += dy;
  if (px < 0) px = 0;
  if (py < 0) py = 0;
  if (px > lib.NX - cw) px = lib.NX - cw;
  if (py > lib.NY - ch) py = lib.NY - ch;
  RASTXT(t, text.colour, small_font, vertical, text.xor_mode, px, py, text.text);
}

}  // namespace device
