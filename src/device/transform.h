// Data coordinates to screen pixels, in extended precision as the library defines them:
// the window maps onto the grid box, the page onto the raster, rows count from the top.
#pragma once
#include <cmath>
#include <cstdint>

#include "device/library.h"

namespace device {

// Where a coordinate that is not finite lands: far off every raster, so segments and
// markers there are dropped, and far enough from the int32 limits that pixel arithmetic
// on it cannot overflow. Finite coordinates beyond the raster are held at +/- this too.
inline constexpr int32_t kOffRaster = 1000000000;

inline long double x_pixel_exact(const Library& lib, float X) {
  long double nx = lib.NX;
  long double page = static_cast<long double>(lib.PXR) - lib.PXL;
  long double a = (static_cast<long double>(lib.GXL) - lib.PXL) / page * nx;
  long double b = (static_cast<long double>(lib.GXR) - lib.PXL) / page * nx;
  return a + (static_cast<long double>(X) - lib.XMIN) /
                 (static_cast<long double>(lib.XMAX) - lib.XMIN) * (b - a);
}

inline long double y_pixel_exact(const Library& lib, float Y) {
  long double ny = lib.NY;
  long double page = static_cast<long double>(lib.PYT) - lib.PYB;
  long double c = (static_cast<long double>(lib.GYB) - lib.PYB) / page * ny;
  long double d = (static_cast<long double>(lib.GYT) - lib.PYB) / page * ny;
  return ny - (c + (static_cast<long double>(Y) - lib.YMIN) /
                       (static_cast<long double>(lib.YMAX) - lib.YMIN) * (d - c));
}

// Truncation toward zero; not finite gives -kOffRaster, beyond +/- kOffRaster is held there.
inline int32_t pixel_from(long double v) {
  if (!std::isfinite(v)) return -kOffRaster;
  if (v >= kOffRaster) return kOffRaster;
  if (v <= -kOffRaster) return -kOffRaster;
  return static_cast<int32_t>(v);
}

inline bool pixel_is_finite(long double v) { return std::isfinite(v); }

}  // namespace device
