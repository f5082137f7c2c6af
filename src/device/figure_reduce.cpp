#include "device/figure_reduce.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace device {

namespace {

struct Point {
  double x, y;
};
Point at(std::span<const float> xy, size_t k) { return {xy[2 * k], xy[2 * k + 1]}; }

void push(std::vector<float>& out, std::span<const float> xy, size_t k) {
  out.push_back(xy[2 * k]);
  out.push_back(xy[2 * k + 1]);
}

// The dots markers fell in, each with the number of the marker kept there: open
// addressing on the dot's packed column and row, as the markers of one curve can be
// millions and the dots they fall in far fewer.
class DotMap {
 public:
  // The number of the marker kept in the dot; `next` (now kept there) when it held none.
  uint32_t find_or_add(uint64_t key, uint32_t next) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    size_t mask = slots_.size() - 1;
    for (size_t k = hash(key) & mask;; k = (k + 1) & mask) {
      if (slots_[k].key == kEmpty) {
        slots_[k] = {key, next};
        ++count_;
        return next;
      }
      if (slots_[k].key == key) return slots_[k].marker;
    }
  }

 private:
  static constexpr uint64_t kEmpty = std::numeric_limits<uint64_t>::max();
  struct Slot {
    uint64_t key = kEmpty;
    uint32_t marker = 0;
  };
  static size_t hash(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<size_t>(key);
  }
  void grow() {
    std::vector<Slot> old(std::max<size_t>(1024, 2 * slots_.size()));
    old.swap(slots_);
    count_ = 0;
    for (const Slot& s : old)
      if (s.key != kEmpty) find_or_add(s.key, s.marker);
  }
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

// A dot's column or row as 32 bits; a point far off the figure (clipped away) may share
// a dot with another far off, which changes nothing drawn.
uint64_t dot_index(double v) {
  double f = std::floor(v);
  f = std::fmax(-2147483648.0, std::fmin(2147483647.0, f));
  return static_cast<uint32_t>(static_cast<int32_t>(f));
}

}  // namespace

double DotGrid::column(double x) const { return (x - x0) / size; }
double DotGrid::row(double y) const { return (y1 - y) / size; }

DotGrid dot_grid(const Figure& figure, double dot) {
  Box crop = crop_box(figure);
  return {crop.x0, crop.y1, dot};
}

std::vector<float> column_extremes(std::span<const float> xy, double x0, double dot) {
  const size_t n = xy.size() / 2;
  std::vector<float> out;
  if (n == 0) return out;
  size_t first = 0;
  auto close_run = [&](size_t last) {
    size_t lo = first, hi = first;
    for (size_t k = first + 1; k <= last; ++k) {
      if (xy[2 * k + 1] < xy[2 * lo + 1]) lo = k;
      if (xy[2 * k + 1] > xy[2 * hi + 1]) hi = k;
    }
    // In the order they were drawn, each once.
    size_t keep[4] = {first, std::min(lo, hi), std::max(lo, hi), last};
    size_t previous = SIZE_MAX;
    for (size_t k : keep) {
      if (k == previous) continue;
      push(out, xy, k);
      previous = k;
    }
  };
  double run_column = std::floor((xy[0] - x0) / dot);
  for (size_t k = 1; k < n; ++k) {
    double column = std::floor((xy[2 * k] - x0) / dot);
    if (column == run_column) continue;
    close_run(k - 1);
    first = k;
    run_column = column;
  }
  close_run(n - 1);
  return out;
}

std::vector<float> within_tolerance(std::span<const float> xy, double tolerance) {
  const size_t n = xy.size() / 2;
  std::vector<float> out;
  if (n <= 2) return {xy.begin(), xy.end()};
  // The sleeve from anchor a: the directions (angles from `reference`) a segment from a
  // may take and still pass within the tolerance of every point skipped so far, and the
  // farthest of those points, which the segment must reach.
  size_t a = 0;
  Point A = at(xy, 0), reference{0, 0};
  bool aimed = false;
  double lo = 0, hi = 0, farthest = 0;
  auto restart = [&](size_t k) {
    a = k;
    A = at(xy, k);
    aimed = false;
    farthest = 0;
    push(out, xy, k);
  };
  restart(0);
  for (size_t k = a + 1; k < n; ++k) {
    const Point p = at(xy, k);
    const double dx = p.x - A.x, dy = p.y - A.y, d = std::hypot(dx, dy);
    double angle = 0, spread = 0;
    if (d > tolerance) {
      if (!aimed) reference = {dx / d, dy / d};
      angle = std::atan2(reference.x * dy - reference.y * dx, reference.x * dx + reference.y * dy);
      spread = std::asin(tolerance / d);
    }
    // Can the segment a..p stand for everything skipped since a?
    const bool fits = d > tolerance ? (!aimed || (angle >= lo && angle <= hi)) && d >= farthest
                                    : farthest <= tolerance;
    if (!fits && k - 1 > a) {
      restart(k - 1);
      --k;  // p again, from its predecessor as the anchor
      continue;
    }
    if (d > tolerance) {
      if (!aimed) {
        lo = angle - spread;
        hi = angle + spread;
        aimed = true;
      } else {
        lo = std::max(lo, angle - spread);
        hi = std::min(hi, angle + spread);
      }
    }
    farthest = std::max(farthest, d);
  }
  if (a != n - 1) push(out, xy, n - 1);
  return out;
}

std::vector<float> one_per_dot(std::span<const float> xy, const DotGrid& grid,
                               std::vector<uint32_t>* repeats) {
  std::vector<float> out;
  if (repeats) repeats->clear();
  DotMap seen;
  for (size_t k = 0; k < xy.size() / 2; ++k) {
    uint64_t key = dot_index(grid.column(xy[2 * k])) << 32 | dot_index(grid.row(xy[2 * k + 1]));
    const auto next = static_cast<uint32_t>(out.size() / 2);
    const uint32_t kept = seen.find_or_add(key, next);
    if (kept == next) {
      push(out, xy, k);
      if (repeats) repeats->push_back(1);
    } else if (repeats) {
      ++(*repeats)[kept];
    }
  }
  return out;
}

Figure reduce_figure(const Figure& figure, double dot, bool simplify) {
  Figure out;
  out.clips = figure.clips;
  out.bounds = figure.bounds;
  out.page = figure.page;
  const DotGrid grid = dot_grid(figure, dot);
  // With the line test as well, columns and tolerance share the dot between them.
  const double column = simplify ? dot / 2 : dot;
  out.items.reserve(figure.items.size());
  for (const Item& item : figure.items) {
    if (auto* s = std::get_if<Stroke>(&item)) {
      Stroke r{{}, s->style, s->colour, s->width, s->clip};
      if (s->style == 1) {
        r.xy = column_extremes(s->xy, grid.x0, column);
        if (simplify) r.xy = within_tolerance(r.xy, dot / 2);
      } else {
        // A dash pattern runs along the path's length, which the columns would shorten;
        // only the line test, within the finer of the two dots, keeps it in step.
        r.xy = within_tolerance(s->xy, std::min(dot, kPrintDot) / 2);
      }
      out.items.emplace_back(std::move(r));
    } else if (auto* m = std::get_if<Markers>(&item)) {
      Markers r{{}, m->shape, m->size, m->colour, m->width, m->clip, {}};
      // An image shows a marker stamped again on itself darker at its soft edges; the
      // vector formats have no such edges to show it.
      r.xy = one_per_dot(m->xy, grid, simplify ? nullptr : &r.repeats);
      out.items.emplace_back(std::move(r));
    } else {
      out.items.push_back(item);
    }
  }
  return out;
}

}  // namespace device
