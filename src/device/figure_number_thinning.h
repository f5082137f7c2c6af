// Which of an axis's numbers stay where they crowd one another on a figure
// (device/figure_layout.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace device {

struct ThinningInputs {
  std::function<int32_t(size_t)> rank;     // the highest ranks go first
  std::function<size_t(size_t)> length;    // characters of the number's text
  std::function<bool(const std::vector<size_t>&)> crowded;  // neighbours in order run into each other
};

// The numbers (in order along their axis) that stay. Of two neighbours that crowd each
// other the one of higher rank goes (the later of equal ranks), the highest ranks first,
// so a LOG axis keeps its decades, then its 2s and 5s, then as many others as have room;
// numbers of rank 0 that still crowd are thinned to every second, third ... of them,
// starting where their texts are shortest.
std::vector<size_t> thinned_numbers(std::vector<size_t> kept, const ThinningInputs& in);

// A number of a LOG axis where it stands along the axis: a decade's "10" (raised to its
// exponent), or an in-decade multiple (2 .. 9) of the decade before it.
struct LogNumber {
  double along = 0;  // points
  bool decade = false;
  double multiple = 0;  // in-decade: 2 .. 9
};

// How long a decade of the axis is, in points, from a decade's number and an in-decade
// number beside it; 0 where the numbers do not tell (no decade, or none in a decade).
double decade_length(const std::vector<LogNumber>& numbers);

}  // namespace device
