// Stacks of markers, and the convex pieces of their ink.
#include "device/figure_marker_stacks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "device/figure_marker_shape.h"

namespace device {

namespace {

bool slanted(int32_t shape) { return shape == kMarkerTriangle || shape == kMarkerCross || shape == kMarkerDiamond; }

// ---- which markers stack

// A marker as the stacking sees it: its column of dots, its height, its place in `xy`.
struct Placed {
  double column;
  float y;
  uint32_t k;
};

// The markers in order of column, and up each column. They come along their curve,
// which mostly runs left to right: then only each column's few are sorted.
std::vector<Placed> by_column(const std::vector<float>& xy, double dot) {
  const size_t n = xy.size() / 2;
  std::vector<Placed> at(n);
  for (size_t k = 0; k < n; ++k)
    at[k] = {std::floor(xy[2 * k] / dot), xy[2 * k + 1], static_cast<uint32_t>(k)};
  auto up = [](const Placed& a, const Placed& b) { return a.column < b.column || (a.column == b.column && a.y < b.y); };
  auto left_of = [](const Placed& a, const Placed& b) { return a.column < b.column; };
  if (!std::is_sorted(at.begin(), at.end(), left_of)) {
    std::sort(at.begin(), at.end(), up);
    return at;
  }
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && at[j].column == at[i].column) ++j;
    std::sort(at.begin() + static_cast<std::ptrdiff_t>(i), at.begin() + static_cast<std::ptrdiff_t>(j), up);
    i = j;
  }
  return at;
}

void stack_item(Markers& m, double dot) {
  const size_t n = m.xy.size() / 2;
  if (!(m.width >= dot) || !(std::fabs(m.size) > 0) || n < 2) return;
  const double closest = slanted(m.shape) ? std::min<double>(m.width, 2 * dot) : m.width;
  const std::vector<Placed> at = by_column(m.xy, dot);
  std::vector<bool> stacked(n, false);
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && at[j].column == at[i].column && at[j].y - at[j - 1].y <= closest) ++j;
    if (j - i >= 2) {
      float x0 = m.xy[2 * at[i].k], x1 = x0;
      for (size_t t = i; t < j; ++t) {
        const float x = m.xy[2 * at[t].k];
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        stacked[at[t].k] = true;
      }
      m.stacks.insert(m.stacks.end(), {x0, at[i].y, x1, at[j - 1].y});
    }
    i = j;
  }
  if (m.stacks.empty()) return;
  // The markers that stand alone keep the order they came in.
  std::vector<float> alone;
  for (size_t k = 0; k < n; ++k)
    if (!stacked[k]) alone.insert(alone.end(), {m.xy[2 * k], m.xy[2 * k + 1]});
  m.xy = std::move(alone);
}

// ---- the ink of a stack

struct Pt {
  double x, y;
};
using Polygon = std::vector<Pt>;

double cross(Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double area(const Polygon& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Pt a = p[i], b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

Polygon counter_clockwise(Polygon p) {
  if (area(p) < 0) std::reverse(p.begin(), p.end());
  return p;
}

// A marker's line as points about its point, in page points (y up).
Polygon page_points(const MarkerLine& line, double s) {
  Polygon p(static_cast<size_t>(line.count));
  for (int k = 0; k < line.count; ++k) p[static_cast<size_t>(k)] = {line.at[k].x * s, -line.at[k].y * s};
  return p;
}

// A counter-clockwise convex polygon with every side moved `d` outwards (inwards when d
// is negative), its corners mitred. Empty when moving inwards closes it up.
Polygon offset(const Polygon& p, double d) {
  const size_t n = p.size();
  std::vector<Pt> normal(n);
  for (size_t i = 0; i < n; ++i) {
    const Pt a = p[i], b = p[(i + 1) % n];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    normal[i] = {(b.y - a.y) / len, -(b.x - a.x) / len};
  }
  Polygon out(n);
  for (size_t i = 0; i < n; ++i) {
    const Pt u = normal[(i + n - 1) % n], v = normal[i];
    const double k = d / (1 + u.x * v.x + u.y * v.y);
    out[i] = {p[i].x + k * (u.x + v.x), p[i].y + k * (u.y + v.y)};
  }
  for (size_t i = 0; i < n; ++i) {
    const Pt a = p[i], b = p[(i + 1) % n], c = out[i], e = out[(i + 1) % n];
    if ((e.x - c.x) * (b.x - a.x) + (e.y - c.y) * (b.y - a.y) <= 0) return {};  // a side turned over
  }
  return out;
}

// The stroke of the segment a -> b, `half` a line either side, with square ends.
Polygon stroke_of(Pt a, Pt b, double half) {
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  const double nx = (b.y - a.y) / len * half, ny = -(b.x - a.x) / len * half;
  return counter_clockwise({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
}

// The convex hull of the points, counter-clockwise (the monotone chain).
Polygon hull(std::vector<Pt> pts) {
  std::sort(pts.begin(), pts.end(), [](Pt a, Pt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  Polygon h(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

// The corners of the stack's box of points: where each of its markers may stand.
struct Corners {
  Pt at[4];
};

// A convex piece swept over the stack: the hull of it at the box's four corners.
Polygon swept(const Polygon& piece, const Corners& c) {
  std::vector<Pt> pts;
  for (const Pt v : c.at)
    for (const Pt p : piece) pts.push_back({p.x + v.x, p.y + v.y});
  return hull(std::move(pts));
}

// A convex polygon cut to the left of the line a -> b (Sutherland and Hodgman).
Polygon cut(const Polygon& p, Pt a, Pt b) {
  Polygon out;
  for (size_t i = 0; i < p.size(); ++i) {
    const Pt s = p[i], e = p[(i + 1) % p.size()];
    const double ds = cross(a, b, s), de = cross(a, b, e);
    if (ds >= 0) out.push_back(s);
    if ((ds >= 0) != (de >= 0)) {
      const double t = ds / (ds - de);
      out.push_back({s.x + t * (e.x - s.x), s.y + t * (e.y - s.y)});
    }
  }
  return out;
}

// What a convex piece covers at every corner of the box at once (and so, being convex,
// everywhere in it).
Polygon common(const Polygon& piece, const Corners& c) {
  auto at = [&](Pt v) {
    Polygon moved = piece;
    for (Pt& p : moved) p = {p.x + v.x, p.y + v.y};
    return moved;
  };
  Polygon out = at(c.at[0]);
  for (int i = 1; i < 4 && out.size() >= 3; ++i) {
    const Polygon by = at(c.at[i]);
    for (size_t j = 0; j < by.size() && out.size() >= 3; ++j) out = cut(out, by[j], by[(j + 1) % by.size()]);
  }
  return out.size() >= 3 ? out : Polygon{};
}

void put(const Polygon& p, bool hole, InkPiece& out) {
  out.corners = static_cast<int>(std::min<size_t>(p.size(), InkPiece::kMostCorners));
  out.hole = hole;
  for (int i = 0; i < out.corners; ++i) {
    const Pt v = hole ? p[p.size() - 1 - i] : p[i];
    out.x[i] = v.x;
    out.y[i] = v.y;
  }
}

}  // namespace

void stack_markers(Figure& figure, double dot) {
  for (Item& item : figure.items)
    if (auto* m = std::get_if<Markers>(&item)) stack_item(*m, dot);
}

int stack_ink(const Markers& m, size_t k, InkPiece out[2]) {
  const float* s = &m.stacks[4 * k];
  const Corners box{{{s[0], s[1]}, {s[2], s[1]}, {s[2], s[3]}, {s[0], s[3]}}};
  const double half = m.width / 2.0;
  const MarkerShape& lines = marker_shape(m.shape);
  if (!lines.line[0].closed) {
    // Strokes through the point: level and upright, or the two diagonals.
    for (int l = 0; l < lines.lines; ++l) {
      const Polygon ends = page_points(lines.line[l], m.size);
      put(swept(stroke_of(ends[0], ends[1], half), box), false, out[l]);
    }
    return lines.lines;
  }
  const Polygon shape = counter_clockwise(page_points(lines.line[0], m.size));
  put(swept(offset(shape, half), box), false, out[0]);
  const Polygon inside = offset(shape, -half);
  if (inside.empty()) return 1;
  const Polygon open = common(inside, box);
  if (open.empty()) return 1;
  put(open, true, out[1]);
  return 2;
}

}  // namespace device
