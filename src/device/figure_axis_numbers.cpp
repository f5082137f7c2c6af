// An axis's numbers on a figure: measured with their exponents, thinned where they crowd
// and set off the axis (device/figure_placement.h).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "device/figure_layout_metrics.h"
#include "device/figure_number_thinning.h"
#include "device/figure_placement.h"

namespace device {

using namespace layout;

void TextPlacer::measure_group(size_t i) {
  NumberGroup& g = groups_[i];
  const Label& l = label(i);
  const LayoutText& t = plan_.texts[i];
  g.box = {0, -t.descent, l.advance, t.ascent};
  if (g.exponent < 0) return;
  const auto e = static_cast<size_t>(g.exponent);
  g.ex = l.advance + kExponentKern * l.size;
  g.ey = kExponentRaise * l.size;
  g.box.add(g.ex, g.ey - plan_.texts[e].descent);
  g.box.add(g.ex + label(e).advance, g.ey + plan_.texts[e].ascent);
}

// Whether a LOG axis numbers its decades only: where its decades are short, or where any
// in-decade number would give way to its neighbours (so "2 4" would stand in one decade
// and "2 4 6 8" in the next), as long as two decades are numbered. A decade's "2", "4"
// and "6" crowded between its "10"s make the axis busy, while the in-decade grid lines
// still read values off.
template <typename Along>
bool TextPlacer::decades_only(const std::vector<size_t>& numbers, const std::vector<size_t>& kept,
                              const Along& along) const {
  std::vector<LogNumber> log;
  size_t decades = 0, in_decade = 0, in_decade_kept = 0;
  for (size_t i : numbers) {
    const bool decade = groups_[i].exponent >= 0;
    decades += decade;
    if (plan_.texts[i].rank == 0 && !decade) continue;
    if (!decade) ++in_decade;
    log.push_back({along(i), decade, decade ? 0.0 : std::atof(label(i).utf8.c_str())});
  }
  if (decades < 2 || in_decade == 0) return false;
  for (size_t i : kept) in_decade_kept += plan_.texts[i].rank > 0;
  const double length = decade_length(log);
  return in_decade_kept < in_decade || (length > 0 && length < kShortDecade);
}

// The numbers of axis a, thinned where they crowd and set off the axis (`push` points
// further out where it stacks on another); returns how far
// they reach across from where they start (0: none shown).
double TextPlacer::place_numbers(Placement& p, const PageMap2D& map, size_t a, double push) const {
  const LayoutAxis& axis = plan_.axes[a];
  std::vector<size_t> numbers;
  for (size_t i = 0; i < plan_.texts.size(); ++i) {
    const LayoutText& t = plan_.texts[i];
    if (t.axis == static_cast<int32_t>(a) && (t.kind == TextKind::Number || t.kind == TextKind::Exponent))
      p.shown[i] = false;
    if (t.axis == static_cast<int32_t>(a) && t.kind == TextKind::Number) numbers.push_back(i);
  }
  if (numbers.empty()) return 0.0;
  auto along = [&](size_t i) {
    const LayoutText& t = plan_.texts[i];
    return axis.x_axis ? map.x(t.x) : map.y(t.y);
  };
  std::sort(numbers.begin(), numbers.end(), [&](size_t u, size_t v) { return along(u) < along(v); });
  for (size_t i : numbers) p.along[i] = along(i);
  const double size = label(numbers.front()).size;
  // A number's reach along the axis, from the point it stands for.
  auto reach = [&](size_t i) {
    const Box& g = groups_[i].box;
    if (axis.x_axis) return std::pair{-(g.x1 - g.x0) / 2, (g.x1 - g.x0) / 2};
    const double base = -kDigitMiddle * label(i).size;
    return std::pair{base + g.y0, base + g.y1};
  };
  const double space = (axis.x_axis ? kXNumberSpace : kYNumberSpace) * size;
  ThinningInputs thinning;
  thinning.rank = [&](size_t i) { return plan_.texts[i].rank; };
  thinning.length = [&](size_t i) { return label(i).utf8.size(); };
  thinning.crowded = [&](const std::vector<size_t>& kept) {
    for (size_t k = 1; k < kept.size(); ++k)
      if (along(kept[k - 1]) + reach(kept[k - 1]).second + space > along(kept[k]) + reach(kept[k]).first)
        return true;
    return false;
  };
  std::vector<size_t> kept = thinned_numbers(numbers, thinning);
  if (decades_only(numbers, kept, along)) {
    std::erase_if(numbers, [&](size_t i) { return plan_.texts[i].rank > 0; });
    kept = thinned_numbers(numbers, thinning);
  }

  const auto [line, out] = where(axis, map);
  double across_lo = 0, across_hi = 0;  // the kept numbers' reach across, from their baseline (start)
  for (size_t i : kept) {
    const Box& g = groups_[i].box;
    across_lo = std::min(across_lo, axis.x_axis ? g.y0 : g.x0);
    across_hi = std::max(across_hi, axis.x_axis ? g.y1 : g.x1);
  }
  const double gap = (axis.x_axis ? kXNumberGap : kYNumberGap) * size;
  const double off = out + push + gap;
  for (size_t i : kept) {
    const NumberGroup& g = groups_[i];
    Point at;
    if (axis.x_axis) {
      at.x = along(i) - (g.box.x0 + g.box.x1) / 2;
      at.y = axis.side < 0 ? line - off - across_hi : line + off - across_lo;
    } else {
      at.y = along(i) - kDigitMiddle * label(i).size;
      at.x = axis.side < 0 ? line - off - g.box.x1 : line + off - g.box.x0;
    }
    p.shown[i] = true;
    p.at[i] = at;
    p.h[i] = 1;
    if (g.exponent < 0) {
      // Anchored at the end that must stay put (centred under an X axis, at the edge
      // toward a Y axis), so an SVG viewer that sets another font keeps it there.
      const double advance = label(i).advance;
      if (axis.x_axis) p.h[i] = 2, p.at[i].x += advance / 2;
      else if (axis.side < 0) p.h[i] = 3, p.at[i].x += advance;
    }
    if (g.exponent >= 0) {
      const auto e = static_cast<size_t>(g.exponent);
      p.shown[e] = true;
      p.at[e] = {at.x + g.ex, at.y + g.ey};
      p.h[e] = 1;
    }
  }
  if (axis.x_axis) return gap + (across_hi - across_lo);
  double widest = 0;
  for (size_t i : kept) widest = std::max(widest, groups_[i].box.x1 - groups_[i].box.x0);
  return gap + widest;
}

}  // namespace device
