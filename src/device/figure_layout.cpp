// The figures' layout in points (device/figure_layout.h): long texts set smaller, the
// grid fitted to the room the texts leave, then the texts, their legend samples and every
// other item moved to their places.
#include "device/figure_layout.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "device/figure_axis_spine.h"
#include "device/figure_grid_fit.h"
#include "device/figure_layout_metrics.h"
#include "device/figure_page_map.h"
#include "device/figure_placement.h"

namespace device {

using namespace layout;

namespace {

// A text longer than the page is set smaller to fit it (a long title on a small figure),
// before the layout makes room for it: its size, advance and font extents scaled.
void fit_long_texts(Figure& figure, LayoutPlan& plan, const Box& page) {
  const double room_x = page.x1 - page.x0 - 2 * kPad, room_y = page.y1 - page.y0 - 2 * kPad;
  for (LayoutText& t : plan.texts) {
    if (t.axis >= 0) continue;
    Label& l = std::get<Label>(figure.items[t.item]);
    const Box b = label_box(l, t.ascent, t.descent);
    const double s = std::min({1.0, room_x / (b.x1 - b.x0), room_y / (b.y1 - b.y0)});
    if (!(s < 1.0)) continue;
    l.size = static_cast<float>(l.size * s);
    l.advance = static_cast<float>(l.advance * s);
    t.ascent *= s;
    t.descent *= s;
  }
}

// How far the largest marker reaches from its point: a marker on the grid's edge stands
// that far beyond it.
double largest_marker_reach(const Figure& figure) {
  double reach = 0;
  for (const Item& item : figure.items)
    if (const auto* m = std::get_if<Markers>(&item); m && !m->xy.empty()) reach = std::max(reach, marker_reach(*m));
  return reach;
}

// The items drawn with text i before it (its legend sample) moved by `by`, into the bounds.
void move_samples(Figure& figure, const LayoutText& t, Point by) {
  for (size_t k = t.first; k < t.item; ++k) {
    auto move = [&](std::vector<float>& xy) {
      for (size_t j = 0; j + 1 < xy.size(); j += 2) {
        xy[j] = static_cast<float>(xy[j] + by.x);
        xy[j + 1] = static_cast<float>(xy[j + 1] + by.y);
        figure.bounds.add(xy[j], xy[j + 1]);
      }
    };
    if (auto* s = std::get_if<Stroke>(&figure.items[k])) move(s->xy);
    else if (auto* m = std::get_if<Markers>(&figure.items[k])) move(m->xy);
  }
}

void drop_items(Figure& figure, const std::vector<bool>& dropped) {
  size_t kept = 0;
  for (size_t k = 0; k < figure.items.size(); ++k) {
    if (dropped[k]) continue;
    if (kept != k) figure.items[kept] = std::move(figure.items[k]);
    ++kept;
  }
  figure.items.resize(kept);
}

}  // namespace

double largest_grid_growth(const Box& page, const Box& grid) {
  if (grid.empty() || grid.x1 <= grid.x0 || grid.y1 <= grid.y0) return 1.0;
  return std::max({1.0, (page.x1 - page.x0 - 2 * kPad) / (grid.x1 - grid.x0),
                   (page.y1 - page.y0 - 2 * kPad) / (grid.y1 - grid.y0)});
}

void lay_out(Figure& figure, const LayoutPlan& given, const Box& nominal) {
  LayoutPlan plan = given;
  const bool fit = !plan.grid.empty() && !figure.page.empty();
  if (fit) fit_long_texts(figure, plan, figure.page);
  const TextPlacer placer(figure, plan);
  PageMap2D map = PageMap2D::identity(nominal, plan.grid.empty() ? nominal : plan.grid);
  if (fit) map = fitted(placer, map, figure.page, largest_marker_reach(figure));
  Placement p = placer.place(map);
  if (fit) keep_on_page(plan, p, figure.page);

  // A legend sample goes with its text: as far from where the map puts it.
  std::vector<Point> shift(plan.texts.size());
  for (size_t i = 0; i < plan.texts.size(); ++i) {
    const Label& l = placer.label(i);
    shift[i] = {p.at[i].x - map.x(l.x), p.at[i].y - map.y(l.y)};
  }
  remap_items(figure, map);
  std::vector<bool> dropped(figure.items.size(), false);
  for (size_t i = 0; i < plan.texts.size(); ++i) {
    const LayoutText& t = plan.texts[i];
    Label& l = std::get<Label>(figure.items[t.item]);
    dropped[t.item] = !p.shown[i];
    l.x = static_cast<float>(p.at[i].x);
    l.y = static_cast<float>(p.at[i].y);
    l.h = p.h[i];
    move_samples(figure, t, shift[i]);
    if (p.shown[i]) figure.bounds.add(label_box(l, t.ascent, t.descent));
  }
  for (const auto& [item, axis] : plan.axis_strokes)
    if (p.push[static_cast<size_t>(axis)] > 0) dropped[item] = true;
  std::vector<Stroke> axis_lines = stacked_axis_lines(plan, placer, p);
  drop_items(figure, dropped);
  for (Stroke& s : axis_lines) {
    for (size_t k = 0; k + 1 < s.xy.size(); k += 2) figure.bounds.add(s.xy[k], s.xy[k + 1], s.width);
    figure.items.emplace_back(std::move(s));
  }
}

}  // namespace device
