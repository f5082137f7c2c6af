// The screen back end: graphics modes of the five screen devices, the drawing calls of
// the primitives turned into pixels, and the end of a screen plot (beep, key, text mode).
#include "device/raster.h"

#include "device/device.h"
#include "device/transform.h"
#include "screen/screen.h"

namespace device {

namespace {

// Holds the mode number, resolution and colour count that set_graphics_mode takes.
struct ScreenMode {
  int mode, width, height, colours;
};

// Any adapter other than CGA, Hercules or EGA falls back to VGA at 640 x 480.
ScreenMode mode_of(int32_t IDEV) {
  switch (adapter_of(IDEV)) {
    case Adapter::Cga: return {platform::kModeCga, 640, 200, 2};
    case Adapter::Hercules: return {platform::kModeHercules, 720, 348, 2};
    case Adapter::Ega: return {platform::kModeEga, 640, 350, 16};
    default: return {platform::kModeVga, 640, 480, 16};
  }
}

bool hercules(int32_t IDEV) { return adapter_of(IDEV) == Adapter::Hercules; }

struct Pixel {
  int32_t x, y;
};

Pixel pixel_of(const Library& lib, float X, float Y) { return {XPIX(lib, X), YPIX(lib, Y)}; }

}  // namespace

// The colour mask is chosen from the adapter and the EGA's memory size.
RasterTarget raster_target(Library& lib) {
  platform::Video& video = screen::tk().video;
  uint8_t mask = 15;
  const Adapter adapter = adapter_of(lib.IDEV);
  if (adapter == Adapter::Cga) mask = 1;
  else if (adapter == Adapter::Ega && screen::tk().hardware.ega_memory_kb <= 64) mask = 5;
  return RasterTarget{video.raster(), lib.IDEV, mask, hercules(lib.IDEV)};
}

// resume calls this too, so a resumed plot sets the graphics mode again.
void RasterBackend::begin(Library& lib) {
  ScreenMode m = mode_of(lib.IDEV);
  platform::Video& video = screen::tk().video;
  video.set_graphics_mode(m.mode, m.width, m.height, m.colours);
  if (hercules(lib.IDEV)) video.set_cursor(0, 0);
}

void RasterBackend::to_text(Library& lib) {
  (void)lib;
  platform::Video& video = screen::tk().video;
  // The text mode returns to mono only when the hardware reports mono text; everything else gets
  // colour text.
  int text_mode = screen::tk().hardware.text_mode == platform::kModeMonoText
                      ? platform::kModeMonoText
                      : platform::kModeColourText;
  video.set_text_mode(text_mode);
}

// Points are numbered from 1. Each point's marker is drawn before the segment that ends at it, and
// each pixel is computed once and reused as the next segment's start. Line code 0 gives markers
// only, and a single point gives just its marker.
void RasterBackend::polyline(Library& lib, const Points& p, const LineSpec& line,
                             const MarkerSpec& marker) {
  if (!screen::tk().video.graphics()) return;
  RasterTarget t = raster_target(lib);
  Pixel previous = pixel_of(lib, p.X(1), p.Y(1));
  if (marker.code != 0) screen_marker(lib, t, previous.x, previous.y, marker);
  for (int32_t k = 2; k <= p.n; ++k) {
    Pixel current = pixel_of(lib, p.X(k), p.Y(k));
    if (marker.code != 0) screen_marker(lib, t, current.x, current.y, marker);
    if (line.code != 0) SCRSEG(lib, t, line, previous.x, previous.y, current.x, current.y);
    previous = current;
  }
}

void RasterBackend::marker(Library& lib, float x, float y, const MarkerSpec& marker) {
  if (!screen::tk().video.graphics() || marker.code == 0) return;
  RasterTarget t = raster_target(lib);
  Pixel at = pixel_of(lib, x, y);
  screen_marker(lib, t, at.x, at.y, marker);
}

void RasterBackend::text(Library& lib, const TextSpec& text) {
  if (!screen::tk().video.graphics()) return;
  RasterTarget t = raster_target(lib);
  screen_text(lib, t, text);
}

// The screen print runs before to_text, because the print needs the video still in graphics to
// read the raster.
void RasterBackend::end(Library& lib) {
  screen::BEEP();
  const uint8_t ch = screen::GETSCN().ch;
  if (is_print_key(lib.IDEV, ch) && lib.io.screen_print) lib.io.screen_print(lib, ch);
  to_text(lib);
}

// P, G and H print from any screen device; L and 2 print only from Hercules; every other key, or
// any non-screen device, prints nothing.
bool is_print_key(int32_t IDEV, uint8_t key) {
  switch (key) {
    case 'P': case 'p': case 'G': case 'g': case 'H': case 'h':
      return family_of(IDEV) == Family::Screen;
    case 'L': case 'l': case '2':
      return hercules(IDEV);
    default:
      return false;
  }
}

// Writing value 1 in XOR means a second call on the same column restores it.
void crosshair_column(Library& lib, int32_t x) {
  if (!hercules(lib.IDEV) || !screen::tk().video.graphics()) return;
  platform::Raster& r = screen::tk().video.raster();
  for (int y = 0; y < r.height(); ++y) r.xor_pixel(x, y, 1);
}

// As with the column, a second call on the same row removes it.
void crosshair_row(Library& lib, int32_t y) {
  if (!hercules(lib.IDEV) || !screen::tk().video.graphics()) return;
  platform::Raster& r = screen::tk().video.raster();
  for (int x = 0; x < r.width(); ++x) r.xor_pixel(x, y, 1);
}

}  // namespace device
