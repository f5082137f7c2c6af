// Which of an axis's numbers stay where they crowd (device/figure_number_thinning.h).
#include "device/figure_number_thinning.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace device {

namespace {

// Every second, third ... number of rank 0, the first spacing that does not crowd, at the
// phase with the fewest characters per number shown, so round numbers are the ones kept.
std::vector<size_t> every_nth(const std::vector<size_t>& kept, const ThinningInputs& in) {
  for (size_t step = 2; step <= kept.size(); ++step) {
    std::vector<size_t> best;
    size_t best_length = 0;
    for (size_t phase = 0; phase < step; ++phase) {
      std::vector<size_t> every;
      size_t length = 0;
      for (size_t k = phase; k < kept.size(); k += step) {
        every.push_back(kept[k]);
        length += in.length(kept[k]);
      }
      if (every.empty() || in.crowded(every)) continue;
      if (best.empty() || length * best.size() < best_length * every.size()) {
        best = every;
        best_length = length;
      }
    }
    if (!best.empty()) return best;
  }
  return kept.empty() ? kept : std::vector<size_t>{kept.front()};
}

}  // namespace

double decade_length(const std::vector<LogNumber>& numbers) {
  // The in-decade number nearest a decade's is in a decade next to it.
  const LogNumber* decade = nullptr;
  const LogNumber* multiple = nullptr;
  for (const LogNumber& d : numbers) {
    if (!d.decade) continue;
    for (const LogNumber& m : numbers) {
      if (m.decade || !(m.multiple > 1 && m.multiple < 10)) continue;
      if (!multiple || std::fabs(m.along - d.along) < std::fabs(multiple->along - decade->along))
        decade = &d, multiple = &m;
    }
  }
  if (!multiple) return 0.0;
  // Past its decade's number it is log10(m) of a decade on; before the next decade's,
  // the rest of a decade short of it.
  const double part = multiple->along > decade->along ? std::log10(multiple->multiple)
                                                       : 1.0 - std::log10(multiple->multiple);
  return std::fabs(multiple->along - decade->along) / part;
}

std::vector<size_t> thinned_numbers(std::vector<size_t> kept, const ThinningInputs& in) {
  int32_t gone = std::numeric_limits<int32_t>::max();  // the lowest rank left out
  for (;;) {  // the highest rank in any crowded pair goes first, the leftmost of equals
    size_t worst = kept.size();
    for (size_t k = 1; k < kept.size(); ++k) {
      const size_t u = kept[k - 1], v = kept[k];
      if (std::max(in.rank(u), in.rank(v)) == 0 || !in.crowded(std::vector<size_t>{u, v})) continue;
      const size_t go = in.rank(u) > in.rank(v) ? k - 1 : k;
      if (worst == kept.size() || in.rank(kept[go]) > in.rank(kept[worst])) worst = go;
    }
    if (worst == kept.size()) break;
    gone = std::min(gone, in.rank(kept[worst]));
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(worst));
  }
  // No number stays where one that outranks it went: a 4 without its 2 reads as a gap.
  std::erase_if(kept, [&](size_t i) { return in.rank(i) > gone; });
  if (!in.crowded(kept)) return kept;
  std::erase_if(kept, [&](size_t i) { return in.rank(i) > 0; });
  return every_nth(kept, in);
}

}  // namespace device
