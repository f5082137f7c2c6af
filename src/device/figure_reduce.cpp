#include "device/figure_reduce.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "device/figure_marker_stacks.h"

namespace device {

namespace detail {

namespace {

size_t hash(uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return static_cast<size_t>(key);
}

// Markers fewer than this find their dots in the hash alone: a table costs its setting up.
constexpr size_t kFewestForTable = 4096;
// The largest table: of bits, and of marker numbers. A larger figure's dots go to the hash.
constexpr uint64_t kMostBits = uint64_t{1} << 30, kMostNumbers = uint64_t{1} << 25;

}  // namespace

uint32_t DotMap::find_or_add(uint64_t key, uint32_t next) {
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

void DotMap::grow() {
  std::vector<Slot> old(std::max<size_t>(1024, 2 * slots_.size()));
  old.swap(slots_);
  count_ = 0;
  for (const Slot& s : old)
    if (s.key != kEmpty) find_or_add(s.key, s.marker);
}

DotTable::DotTable(const DotGrid& grid, bool numbered, size_t markers) : grid_(grid) {
  const uint64_t cells = uint64_t{grid.columns} * grid.rows;
  if (markers < kFewestForTable || cells == 0 || cells > (numbered ? kMostNumbers : kMostBits)) return;
  // calloc: zeroed pages from the system, touched only where markers fall.
  if (numbered) numbers_.reset(static_cast<uint32_t*>(std::calloc(cells, sizeof(uint32_t))));
  else bits_.reset(static_cast<uint64_t*>(std::calloc((cells + 63) / 64, sizeof(uint64_t))));
  if (!numbers_ && !bits_) return;  // no memory for it: the hash takes every dot
  columns_ = grid.columns;
  rows_ = grid.rows;
}

}  // namespace detail

DotGrid dot_grid(const Figure& figure, double dot) {
  Box crop = crop_box(figure);
  auto count = [dot](double length) -> uint32_t {
    const double n = std::ceil(length / dot) + 1;
    return n >= 1 && n < 4294967295.0 ? static_cast<uint32_t>(n) : 0;
  };
  const uint32_t columns = count(crop.x1 - crop.x0), rows = count(crop.y1 - crop.y0);
  return {crop.x0, crop.y1, dot, rows ? columns : 0, columns ? rows : 0};
}

StrokeReducer::StrokeReducer(const DotGrid& grid, double dot, bool simplify, int32_t style)
    : simplify_(simplify),
      // A dash pattern runs along the path's length, which the columns would shorten;
      // only the line test, within the finer of the two dots, keeps it in step. With the
      // line test as well, columns and tolerance share the dot between them.
      tolerance_(style == 1 ? dot / 2 : std::min(dot, kPrintDot) / 2) {
  if (style == 1) columns_ = std::make_unique<detail::ColumnStage>(grid.x0, simplify ? dot / 2 : dot);
}

std::vector<float> StrokeReducer::take() {
  if (columns_ && simplify_) columns_->finish(ToTolerance{tolerance_, out_});
  else if (columns_) columns_->finish(Out{out_});
  if (!columns_ || simplify_) tolerance_.finish(Out{out_});
  std::vector<float> kept = std::move(out_);
  out_.clear();
  return kept;
}

MarkerReducer::MarkerReducer(const DotGrid& grid, bool repeats, size_t markers)
    : count_repeats_(repeats), seen_(grid, repeats, markers) {}

// The points of `xy` through one reduction stage, as a flat x, y list.
template <class Stage>
std::vector<float> through(Stage stage, std::span<const float> xy) {
  std::vector<float> out;
  auto emit = [&out](float x, float y) {
    out.push_back(x);
    out.push_back(y);
  };
  for (size_t k = 0; k + 1 < xy.size(); k += 2) stage.add(xy[k], xy[k + 1], emit);
  stage.finish(emit);
  return out;
}

std::vector<float> column_extremes(std::span<const float> xy, double x0, double dot) {
  return through(detail::ColumnStage(x0, dot), xy);
}

std::vector<float> within_tolerance(std::span<const float> xy, double tolerance) {
  return through(detail::ToleranceStage(tolerance), xy);
}

std::vector<float> one_per_dot(std::span<const float> xy, const DotGrid& grid,
                               std::vector<uint32_t>* repeats) {
  MarkerReducer markers(grid, repeats != nullptr, xy.size() / 2);
  for (size_t k = 0; k + 1 < xy.size(); k += 2) markers.add(xy[k], xy[k + 1]);
  if (repeats) *repeats = markers.take_repeats();
  return markers.take_xy();
}

Figure reduce_figure(const Figure& figure, double dot, bool simplify) {
  Figure out;
  out.clips = figure.clips;
  out.bounds = figure.bounds;
  out.page = figure.page;
  const DotGrid grid = dot_grid(figure, dot);
  out.items.reserve(figure.items.size());
  for (const Item& item : figure.items) {
    if (auto* s = std::get_if<Stroke>(&item)) {
      Stroke r{{}, s->style, s->colour, s->width, s->clip};
      StrokeReducer reducer(grid, dot, simplify, s->style);
      for (size_t k = 0; k + 1 < s->xy.size(); k += 2) reducer.add(s->xy[k], s->xy[k + 1]);
      r.xy = reducer.take();
      out.items.emplace_back(std::move(r));
    } else if (auto* m = std::get_if<Markers>(&item)) {
      Markers r{{}, m->shape, m->size, m->colour, m->width, m->clip, {}, {}};
      // An image shows a marker stamped again on itself darker at its soft edges; the
      // vector formats have no such edges to show it.
      r.xy = one_per_dot(m->xy, grid, simplify ? nullptr : &r.repeats);
      out.items.emplace_back(std::move(r));
    } else {
      out.items.push_back(item);
    }
  }
  if (simplify) stack_markers(out, dot);
  return out;
}

}  // namespace device
