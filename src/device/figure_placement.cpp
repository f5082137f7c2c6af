// Where each text of a figure goes for one map of its page: the axis titles, plot titles
// and note lines (device/figure_placement.h).
#include "device/figure_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#include "device/figure_axis_stack.h"
#include "device/figure_layout_metrics.h"

namespace device {

using namespace layout;

Box label_box(const Label& l, double ascent, double descent) {
  const double a = l.angle * std::numbers::pi / 180.0;
  const double start = l.h == 1 ? 0.0 : l.h == 2 ? -l.advance / 2.0 : -static_cast<double>(l.advance);
  Box b = kNoBox;
  for (double u : {start, start + l.advance})
    for (double w : {-descent, ascent})
      b.add(l.x + u * std::cos(a) - w * std::sin(a), l.y + u * std::sin(a) + w * std::cos(a));
  return b;
}

bool overlap(const Box& a, const Box& b) {
  return !a.empty() && !b.empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

TextPlacer::TextPlacer(const Figure& figure, const LayoutPlan& plan) : figure_(figure), plan_(plan) {
  groups_.resize(plan.texts.size());
  int32_t last_number = -1;
  for (size_t i = 0; i < plan.texts.size(); ++i) {
    const LayoutText& t = plan.texts[i];
    if (t.kind == TextKind::Number) last_number = static_cast<int32_t>(i);
    if (t.kind == TextKind::Exponent && last_number >= 0 &&
        groups_[static_cast<size_t>(last_number)].exponent < 0)
      groups_[static_cast<size_t>(last_number)].exponent = static_cast<int32_t>(i);
  }
  for (size_t i = 0; i < plan.texts.size(); ++i)
    if (plan.texts[i].kind == TextKind::Number) measure_group(i);
}

Placement TextPlacer::place(const PageMap2D& map) const {
  Placement p;
  const size_t n = plan_.texts.size();
  p.at.assign(n, {});
  p.h.assign(n, 1);
  p.shown.assign(n, true);
  p.box.assign(n, kNoBox);
  p.along.assign(n, 0.0);
  p.push.assign(plan_.axes.size(), 0.0);
  for (size_t i = 0; i < n; ++i) {  // everything first where the map puts it
    const Label& l = label(i);
    p.at[i] = {map.x(l.x), map.y(l.y)};
    p.h[i] = l.h;
  }
  place_axes(p, map);
  for (size_t i = 0; i < n; ++i) p.box[i] = box_at(i, p.at[i], p.h[i]);
  place_plot_titles(p, map);
  place_notes(p);
  for (size_t i = 0; i < n; ++i) p.box[i] = box_at(i, p.at[i], p.h[i]);
  part_free_texts(p);
  return p;
}

const Label& TextPlacer::label(size_t i) const {
  return std::get<Label>(figure_.items[plan_.texts[i].item]);
}

// The box of text i with its anchor at `at`, justified by `h`.
Box TextPlacer::box_at(size_t i, Point at, int32_t h) const {
  Label l = label(i);
  l.x = static_cast<float>(at.x);
  l.y = static_cast<float>(at.y);
  l.h = h;
  return label_box(l, plan_.texts[i].ascent, plan_.texts[i].descent);
}

// Where an axis runs across on the figure, and how far its ticks reach out from it on
// the side of its numbers.
std::pair<double, double> TextPlacer::where(const LayoutAxis& axis, const PageMap2D& map) {
  const double line = axis.x_axis ? map.y(axis.line) : map.x(axis.line);
  const double tick = axis.x_axis ? map.y(axis.tick_end) : map.x(axis.tick_end);
  return {line, (tick - line) * axis.side > 0 ? std::fabs(tick - line) : 0.0};
}

// Each axis's texts, from the grid outward on each side, set off beyond those of an axis
// inside it that they would otherwise run into.
void TextPlacer::place_axes(Placement& p, const PageMap2D& map) const {
  std::vector<PlacedAxis> placed;
  for (size_t a : axes_inside_out(plan_.axes)) {
    Box texts = place_axis(p, map, a, 0.0);
    double em = 0;
    for (size_t i = 0; i < plan_.texts.size(); ++i)
      if (plan_.texts[i].axis == static_cast<int32_t>(a)) em = std::max(em, static_cast<double>(label(i).size));
    const double push = stacking_push(plan_.axes[a], texts, placed, kStackGap * em);
    if (push > 0) {
      // Set off from an axis line of its own (device/figure_axis_spine.h), its ticks
      // toward its numbers.
      p.push[a] = push + kSpineTick;
      texts = place_axis(p, map, a, p.push[a]);
    }
    placed.push_back({&plan_.axes[a], texts});
  }
}

// The numbers and title of axis a set off it, `push` points further out than its ticks;
// returns the box they take.
Box TextPlacer::place_axis(Placement& p, const PageMap2D& map, size_t a, double push) const {
  const double depth = place_numbers(p, map, a, push);
  Box texts = kNoBox;
  for (size_t i = 0; i < plan_.texts.size(); ++i) {
    if (plan_.texts[i].axis != static_cast<int32_t>(a)) continue;
    if (plan_.texts[i].kind == TextKind::AxisTitle) place_axis_title(p, map, i, depth, push);
    p.box[i] = box_at(i, p.at[i], p.h[i]);
    if (p.shown[i]) texts.add(p.box[i]);
  }
  return texts;
}

void TextPlacer::place_axis_title(Placement& p, const PageMap2D& map, size_t i, double depth,
                                  double push) const {
  const LayoutText& t = plan_.texts[i];
  const LayoutAxis& axis = plan_.axes[static_cast<size_t>(t.axis)];
  const Label& l = label(i);
  const auto [line, out] = where(axis, map);
  const double off = out + push + depth + kTitleGap * l.size +
                     (axis.far ? kLineSpacing * l.size : 0.0);
  const Box b = box_at(i, {0, 0}, l.h);
  Point at;
  if (axis.x_axis) {
    at.x = map.x(t.x) - (b.x0 + b.x1) / 2;
    at.y = axis.side < 0 ? line - off - b.y1 : line + off - b.y0;
  } else {
    at.y = map.y(t.y) - (b.y0 + b.y1) / 2;
    at.x = axis.side < 0 ? line - off - b.x1 : line + off - b.x0;
  }
  p.at[i] = at;
}

// The plot titles above the grid stacked upwards from what the axes put there, those
// below it downwards; a title inside the grid stays where it was put.
void TextPlacer::place_plot_titles(Placement& p, const PageMap2D& map) const {
  std::vector<size_t> above, below;
  double top = map.y(plan_.grid.y1), bottom = map.y(plan_.grid.y0);
  for (size_t i = 0; i < plan_.texts.size(); ++i) {
    const LayoutText& t = plan_.texts[i];
    if (t.kind == TextKind::PlotTitle) {
      if (t.y > plan_.grid.y1) above.push_back(i);
      else if (t.y < plan_.grid.y0) below.push_back(i);
    } else if (t.axis >= 0 && p.shown[i]) {
      top = std::max(top, p.box[i].y1);
      bottom = std::min(bottom, p.box[i].y0);
    }
  }
  auto by_height = [&](size_t u, size_t v) { return plan_.texts[u].y < plan_.texts[v].y; };
  std::sort(above.begin(), above.end(), by_height);
  std::sort(below.rbegin(), below.rend(), by_height);
  for (size_t i : above) {
    const Box b = box_at(i, {0, 0}, p.h[i]);
    p.at[i].y = top + kTitleGap * label(i).size - b.y0;
    top = p.at[i].y + b.y1;
  }
  for (size_t i : below) {
    const Box b = box_at(i, {0, 0}, p.h[i]);
    p.at[i].y = bottom - kTitleGap * label(i).size - b.y1;
    bottom = p.at[i].y + b.y0;
  }
}

// The note block's lines a line apart at least, under its first line.
void TextPlacer::place_notes(Placement& p) const {
  int32_t first = -1;
  for (size_t i = 0; i < plan_.texts.size(); ++i) {
    const LayoutText& t = plan_.texts[i];
    if (t.kind != TextKind::NoteLine) continue;
    if (first < 0) {
      first = static_cast<int32_t>(i);
      continue;
    }
    const auto f = static_cast<size_t>(first);
    const double lines = t.note_line - plan_.texts[f].note_line;
    p.at[i].y = std::min(p.at[i].y, p.at[f].y - lines * kLineSpacing * label(i).size);
    p.at[i].x = p.at[f].x;
  }
}

}  // namespace device
