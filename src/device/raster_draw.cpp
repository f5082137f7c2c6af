// Pixels, line segments and markers on the screen raster, pixel for pixel as the library
// defines them (which pixels, in which order, with which value).
#include <cstdlib>
#include <utility>

#include "device/raster.h"

namespace device {

void RASPIX(const RasterTarget& t, int x, int y, int colour, bool xor_mode) {
  if (t.hercules) {
    bool set = t.raster.get(x, y) != 0;
    if (xor_mode && set) t.raster.set(x, y, 0);
    else t.raster.set(x, y, colour != 0 ? 1 : 0);
    return;
  }
  auto value = static_cast<uint8_t>(colour & t.colour_mask);
  if (xor_mode) t.raster.xor_pixel(x, y, value);
  else t.raster.set(x, y, value);
}

namespace {

// The first on-run of a style; style 3 alternates 6 and 2.
int first_run(int style) {
  switch (style) {
    case 2: return 2;
    case 5: return 10;
    default: return 6;  // 3 and 4
  }
}

// Truncation toward zero of a marker dimension; absurd size factors are held to sizes
// that cannot overflow (such markers never fit the raster anyway).
int marker_size(float v) {
  if (!(v > -1.0e6f)) return -1000000;
  if (v > 1.0e6f) return 1000000;
  return static_cast<int>(v);
}

}  // namespace

void RASLIN(const RasterTarget& t, int colour, int style, bool xor_mode, int x1, int y1, int L,
            bool xstep, bool ystep, int dx, int dy, int kind) {
  (void)ystep;  // the stepped coordinate is y whenever it is not x
  int x = x1, y = y1;
  int i = 0, j = 0;
  int n = 0;
  int run = first_run(style);
  int& stepped = xstep ? x : y;
  const int last = (xstep ? x1 : y1) + L;
  RASPIX(t, x, y, colour, xor_mode);
  ++n;
  for (;;) {
    ++stepped;
    if (stepped > last) return;
    if (kind == kXMajor) {
      x = x1 + i;
      y = y1 + (i * dy) / dx;
      ++i;
    } else if (kind == kYMajor) {
      y = y1 + j;
      x = x1 + (j * dx) / dy;
      ++j;
    }
    RASPIX(t, x, y, colour, xor_mode);
    ++n;
    if (style != 1 && n == run) {
      stepped += 2;
      if (kind == kXMajor) i += 2;
      if (kind == kYMajor) j += 2;
      n = 0;
      if (style == 3) run = run == 6 ? 2 : 6;
    }
  }
}

void SCRSEG(Library& lib, const RasterTarget& t, const LineSpec& line, int32_t x1, int32_t y1,
            int32_t x2, int32_t y2) {
  if (x1 < 0 || y1 < 0 || x2 < 0 || y2 < 0) return;
  if (x1 > lib.NX || x2 > lib.NX || y1 > lib.NY || y2 > lib.NY) return;
  if (x1 == x2 && y1 == y2) return;
  // Style 0 (from codes such as 200) draws nothing; unknown styles draw solid.
  int style = line.style;
  if (style == 0) return;
  if (style < 1 || style > 5) style = 1;
  int colour = line.colour;
  if (is_mono_screen(lib.IDEV) && colour > 1) colour = 1;

  int dx = x2 - x1, dy = y2 - y1;
  int kind;
  bool xstep;
  if (dy == 0) {
    kind = kAxisParallel;
    xstep = true;
  } else if (dx == 0) {
    kind = kAxisParallel;
    xstep = false;
  } else if (std::abs(dx) < std::abs(dy)) {
    kind = kYMajor;
    xstep = false;
  } else {
    kind = kXMajor;
    xstep = true;
  }
  if ((xstep && x1 > x2) || (!xstep && y1 > y2)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  dx = x2 - x1;
  dy = y2 - y1;
  int L = xstep ? dx : dy;
  RASLIN(t, colour, style, line.xor_mode, x1, y1, L, xstep, !xstep, dx, dy, kind);
}

void screen_marker(Library& lib, const RasterTarget& t, int32_t x, int32_t y,
                   const MarkerSpec& marker) {
  const float f = lib.SYMFAC;
  const int a = marker_size(4.0f * f), b = marker_size(3.0f * f);
  if (x - a < 0 || y - b < 0 || x + a > lib.NX || y + b > lib.NY) return;
  int colour = marker.colour;
  if (marker.code > 100 && is_mono_screen(lib.IDEV) && colour > 1) colour = 1;
  const bool xr = marker.xor_mode;
  auto horizontal = [&](int x1, int y1, int L) {
    RASLIN(t, colour, 1, xr, x1, y1, L, true, false, 0, 0, kAxisParallel);
  };
  auto vertical = [&](int x1, int y1, int L) {
    RASLIN(t, colour, 1, xr, x1, y1, L, false, true, 0, 0, kAxisParallel);
  };
  auto x_major = [&](int x1, int y1, int L, int dx, int dy) {
    RASLIN(t, colour, 1, xr, x1, y1, L, true, false, dx, dy, kXMajor);
  };
  auto y_major = [&](int x1, int y1, int L, int dx, int dy) {
    RASLIN(t, colour, 1, xr, x1, y1, L, false, true, dx, dy, kYMajor);
  };
  // A negative code (an XOR marker) always draws the plus.
  switch (marker.xor_mode ? 1 : plus_unless_known(marker.number)) {
    case 2: {  // triangle
      int w = marker_size(5.0f * f) + 1, h = marker_size(4.33f * f) + 1;
      horizontal(x - w / 2, y + h / 2, w);
      y_major(x, y - h / 2, h - 1, -(w / 2) - 1, h);
      y_major(x, y - h / 2, h - 1, w / 2 + 1, h);
      break;
    }
    case 3: {  // X
      int s = marker_size(6.0f * f) + 1;
      x_major(x - s / 2, y - s / 2, s - 1, s, s);
      x_major(x - s / 2, y + s / 2, s - 1, s, -s);
      break;
    }
    case 4: {  // square
      int c = marker_size(6.0f * f), h = c / 2;
      horizontal(x - h, y - h, c);
      horizontal(x - h, y + h, c);
      vertical(x + h, y - h, c);
      vertical(x - h, y - h, c);
      break;
    }
    case 5: {  // diamond
      int d = marker_size(4.0f * f);
      x_major(x - d, y, d, d, d);
      x_major(x - d, y, d, d, -d);
      x_major(x, y - d, d, d, d);
      x_major(x, y + d, d, d, -d);
      break;
    }
    default:  // plus
      horizontal(x, y, a);
      vertical(x, y - b, b);
      horizontal(x - a, y, a);
      vertical(x, y, b);
      break;
  }
}

}  // namespace device
