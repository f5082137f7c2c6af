// Small helpers shared by the fit routines; not part of the subsystem's interface.
#pragma once
#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <cstdint>

namespace fit::detail {

// The number of points a routine may use: N, cut to the length of the shortest array.
inline int32_t usable_count(int32_t N, size_t size_a, size_t size_b) {
  size_t limit = std::min(size_a, size_b);
  if (N <= 0) return N;
  return static_cast<size_t>(N) > limit ? static_cast<int32_t>(limit) : N;
}

// A double rounded to single precision, held to the largest finite float so that an
// evaluation beyond float range gives a value the drawing code can still clip.
inline float to_single(double v) {
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(v);
}

}  // namespace fit::detail
