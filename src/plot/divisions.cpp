// The fixed arithmetic that cuts an axis into major positions, tick intervals and, on a
// logarithmic axis, decades. The library chooses no limits or spacings of its own: the
// grid box (one page unit per major division) and the tick counts come from the user.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "plot/plot.h"

namespace plot {

AxisDivisions divisions(float vmin, float vmax, float glo, float ghi, int32_t ntic) {
  AxisDivisions d;
  // A grid box narrower than half a division would give a single position and a
  // spacing divided by zero; two positions (the two ends) are always kept.
  d.N = std::max(static_cast<int32_t>(ghi - glo + 0.5f) + 1, 2);
  d.spacing = (vmax - vmin) / static_cast<float>(d.N - 1);
  int32_t D = static_cast<int32_t>(ghi - glo + 0.1f);
  d.T = ntic == -1 ? 5 * D : ntic;
  if (d.T <= 0) {
    d.T = 0;
    return d;
  }
  d.tick_spacing = (vmax - vmin) / static_cast<float>(d.T);
  d.major_step = (D > 0 && d.T % D == 0) ? d.T / D : 999;
  return d;
}

AxisDivisions x_divisions(const device::Library& lib) {
  return divisions(lib.XMIN, lib.XMAX, lib.GXL, lib.GXR, lib.NXTIC);
}

AxisDivisions y_divisions(const device::Library& lib) {
  return divisions(lib.YMIN, lib.YMAX, lib.GYB, lib.GYT, lib.NYTIC);
}

LogDecades log_decades(float vmin, float vmax) {
  // Logarithms beyond a thousand decades mean nothing for 32-bit reals; holding them
  // there keeps the decade arithmetic in range and the decade loops short.
  constexpr float kMaxDecade = 1000.0f;
  if (!std::isfinite(vmin)) vmin = 0.0f;
  if (!std::isfinite(vmax)) vmax = 0.0f;
  vmin = std::clamp(vmin, -kMaxDecade, kMaxDecade);
  vmax = std::clamp(vmax, -kMaxDecade, kMaxDecade);
  LogDecades d;
  d.IDEC1 = vmin >= 0.0f ? static_cast<int32_t>(vmin) : static_cast<int32_t>(vmin - 0.999f);
  d.IDEC2 = vmax >= 0.0f ? static_cast<int32_t>(vmax + 0.999f) : static_cast<int32_t>(vmax);
  d.ND = std::abs(d.IDEC2 - d.IDEC1);
  d.S = d.ND > 4 ? 5 : (d.ND > 2 ? 2 : 1);
  return d;
}

}  // namespace plot
