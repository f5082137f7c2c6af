// A figure reduced to what its device can show. A curve of a million measured points
// has hundreds of them in every column of device pixels; drawing them all only inks the
// same pixels again, and costs the writer (and the reader of a PDF or SVG) in proportion.
// Before a writer writes, each curve keeps, for every run of points within one column of
// device dots, the first, the lowest, the highest and the last point: the stroked line
// then covers the same dots. For the vector formats, whose dots are those of a 1200-dpi
// printer, points that lie within that tolerance of the line through their neighbours go
// too. A marker that lands in the same dot as one of its curve already drawn is drawn
// once. All of it is linear in the points; the ends of every polyline are kept exactly.
//
// The reduction is done as the points come (StrokeReducer, MarkerReducer), so that a
// figure whose dots are known before it is drawn (one of a given size) never holds a
// curve's points whole; reduce_figure does the same to a figure drawn whole.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "device/figure.h"

namespace device {

// The dot of the vector formats in page points: a 1200-dpi printer's. No print or zoom a
// reader uses shows a difference smaller than this.
inline constexpr double kPrintDot = 72.0 / 1200.0;
// The dot of a PNG at `dpi` dots per inch, in page points.
inline double png_dot(int dpi) { return 72.0 / dpi; }

// Where a figure's device dots lie: dot (column, row) holds the page points
// x0 + column * size .. and y1 - (row + 1) * size .. y1 - row * size (rows counted down
// from the top, as a PNG's are). The grid starts at the figure's crop box, which spans
// `columns` by `rows` dots (0 when not known: then no dot is taken to lie on it).
struct DotGrid {
  double x0 = 0, y1 = 0, size = 1;
  uint32_t columns = 0, rows = 0;
  double column(double x) const { return (x - x0) / size; }  // fractional; floor() is the dot's column
  double row(double y) const { return (y1 - y) / size; }
};
DotGrid dot_grid(const Figure& figure, double dot);

// Of each run of consecutive points (x, y pairs) whose x lie in one column of width
// `dot` counted from `x0`: the first, the lowest, the highest and the last point, in
// the order they come.
std::vector<float> column_extremes(std::span<const float> xy, double x0, double dot);

// Drops points that lie within `tolerance` of the segment the kept points draw past
// them (a sleeve along each segment from the last point kept); the first and the last
// point stay. Every input point stays within `tolerance` of the result.
std::vector<float> within_tolerance(std::span<const float> xy, double tolerance);

// The markers with one per dot of the grid: a later marker in a dot already holding one
// is dropped. `repeats`, when given, gets for each marker kept how many fell in its dot.
std::vector<float> one_per_dot(std::span<const float> xy, const DotGrid& grid,
                               std::vector<uint32_t>* repeats = nullptr);

// The figure as a device with dots of `dot` page points draws it; `simplify` also drops
// points within half a dot of the line (for the vector formats, which have no pixels to
// hide a difference in). Each stroke then lies within a dot of every point it had.
Figure reduce_figure(const Figure& figure, double dot, bool simplify);

namespace detail {

// column_extremes one point at a time: each point kept goes to `emit(x, y)` as soon as
// its run is closed.
class ColumnStage {
 public:
  ColumnStage(double x0, double dot) : x0_(x0), dot_(dot) {}
  template <typename Emit>
  void add(float x, float y, Emit&& emit) {
    const double column = std::floor((x - x0_) / dot_);
    const Kept p{x, y, count_++};
    if (open_ && column == run_column_) {
      if (y < lo_.y) lo_ = p;
      if (y > hi_.y) hi_ = p;
      last_ = p;
      return;
    }
    if (open_) close(emit);
    open_ = true;
    run_column_ = column;
    first_ = lo_ = hi_ = last_ = p;
  }
  template <typename Emit>
  void finish(Emit&& emit) {
    if (open_) close(emit);
    open_ = false;
  }

 private:
  struct Kept {
    float x = 0, y = 0;
    uint64_t k = 0;  // its place among the points
  };
  template <typename Emit>
  void close(Emit& emit) {
    // In the order they were drawn, each once.
    const Kept keep[4] = {first_, lo_.k < hi_.k ? lo_ : hi_, lo_.k < hi_.k ? hi_ : lo_, last_};
    uint64_t previous = UINT64_MAX;
    for (const Kept& p : keep) {
      if (p.k == previous) continue;
      emit(p.x, p.y);
      previous = p.k;
    }
  }
  double x0_, dot_;
  bool open_ = false;
  double run_column_ = 0;
  Kept first_, lo_, hi_, last_;
  uint64_t count_ = 0;
};

// within_tolerance one point at a time: each point kept goes to `emit(x, y)`.
class ToleranceStage {
 public:
  explicit ToleranceStage(double tolerance) : tolerance_(tolerance) {}
  template <typename Emit>
  void add(float x, float y, Emit&& emit) {
    if (n_ == 0) {
      restart(x, y, 0, emit);
    } else {
      add_after_first(x, y, emit);
    }
    previous_x_ = x;
    previous_y_ = y;
    ++n_;
  }
  template <typename Emit>
  void finish(Emit&& emit) {
    if (n_ > 0 && a_ != n_ - 1) emit(previous_x_, previous_y_);
    n_ = 0;
  }

 private:
  template <typename Emit>
  void restart(float x, float y, uint64_t k, Emit& emit) {
    a_ = k;
    ax_ = x;
    ay_ = y;
    aimed_ = false;
    farthest_ = 0;
    emit(x, y);
  }
  // The sleeve from anchor a: the directions (angles from `reference`) a segment from a
  // may take and still pass within the tolerance of every point skipped so far, and the
  // farthest of those points, which the segment must reach.
  template <typename Emit>
  void add_after_first(float x, float y, Emit& emit) {
    const uint64_t k = n_;
    for (;;) {
      const double dx = static_cast<double>(x) - ax_, dy = static_cast<double>(y) - ay_;
      const double d = std::hypot(dx, dy);
      double angle = 0, spread = 0;
      if (d > tolerance_) {
        if (!aimed_) {
          reference_x_ = dx / d;
          reference_y_ = dy / d;
        }
        angle = std::atan2(reference_x_ * dy - reference_y_ * dx, reference_x_ * dx + reference_y_ * dy);
        spread = std::asin(tolerance_ / d);
      }
      // Can the segment a..p stand for everything skipped since a?
      const bool fits = d > tolerance_ ? (!aimed_ || (angle >= lo_ && angle <= hi_)) && d >= farthest_
                                       : farthest_ <= tolerance_;
      if (!fits && k - 1 > a_) {
        restart(previous_x_, previous_y_, k - 1, emit);
        continue;  // p again, from its predecessor as the anchor
      }
      if (d > tolerance_) {
        if (!aimed_) {
          lo_ = angle - spread;
          hi_ = angle + spread;
          aimed_ = true;
        } else {
          lo_ = std::max(lo_, angle - spread);
          hi_ = std::min(hi_, angle + spread);
        }
      }
      farthest_ = std::max(farthest_, d);
      return;
    }
  }
  double tolerance_;
  uint64_t n_ = 0, a_ = 0;
  double ax_ = 0, ay_ = 0;  // the anchor, point a
  double reference_x_ = 0, reference_y_ = 0;
  bool aimed_ = false;
  double lo_ = 0, hi_ = 0, farthest_ = 0;
  float previous_x_ = 0, previous_y_ = 0;
};

// The dots markers fell in, each with the number of the marker kept there: open
// addressing on the dot's packed column and row.
class DotMap {
 public:
  // The number of the marker kept in the dot; `next` (now kept there) when it held none.
  uint32_t find_or_add(uint64_t key, uint32_t next);

 private:
  static constexpr uint64_t kEmpty = UINT64_MAX;
  struct Slot {
    uint64_t key = kEmpty;
    uint32_t marker = 0;
  };
  void grow();
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

// The dots markers fell in. Those on the grid's crop box are looked up in a table laid
// out as the dots are, so that the markers along a curve, which fall in neighbouring
// dots, find theirs in memory already at hand; a dot off the box goes to a hash. The
// table is allocated zeroed by the system and only the pages the markers reach are
// ever touched. Numbered: each dot keeps the number of its marker (a PNG's stamps
// count the markers each one stands for); else one bit says it holds one.
class DotTable {
 public:
  // `markers`: about how many markers will come (a few go to the hash alone).
  DotTable(const DotGrid& grid, bool numbered, size_t markers);
  // The number of the marker kept in the dot of (x, y); `next` when it held none, which
  // is now kept there. Without numbers the number returned for a dot already holding a
  // marker is only not `next`.
  uint32_t find_or_add(float x, float y, uint32_t next) {
    const uint32_t column = dot_index(grid_.column(x)), row = dot_index(grid_.row(y));
    if (column < columns_ && row < rows_) {
      const size_t at = static_cast<size_t>(row) * columns_ + column;
      if (numbers_) {
        uint32_t& kept = numbers_.get()[at];
        if (kept == 0) kept = next + 1;
        return kept - 1;
      }
      uint64_t& word = bits_.get()[at >> 6];
      const uint64_t bit = uint64_t{1} << (at & 63);
      if (word & bit) return next + 1;
      word |= bit;
      return next;
    }
    return others_.find_or_add(uint64_t{column} << 32 | row, next);
  }

 private:
  // A dot's column or row as 32 bits; a point far off the figure (clipped away) may share
  // a dot with another far off, which changes nothing drawn.
  static uint32_t dot_index(double v) {
    double f = std::floor(v);
    f = std::fmax(-2147483648.0, std::fmin(2147483647.0, f));
    return static_cast<uint32_t>(static_cast<int32_t>(f));
  }
  DotGrid grid_;
  uint32_t columns_ = 0, rows_ = 0;  // of the table: 0 when there is none
  std::unique_ptr<uint64_t, FreeDeleter> bits_;
  std::unique_ptr<uint32_t, FreeDeleter> numbers_;
  DotMap others_;
};

}  // namespace detail

// What reduce_figure keeps of a Stroke, taken point by point: the points (in page
// points, as the Stroke holds them) go to add(), and take() gives those kept.
class StrokeReducer {
 public:
  // `dot` and `simplify` as reduce_figure takes them; `style` is the Stroke's.
  StrokeReducer(const DotGrid& grid, double dot, bool simplify, int32_t style);
  void add(float x, float y) {
    if (!columns_) tolerance_.add(x, y, Out{out_});
    else if (!simplify_) columns_->add(x, y, Out{out_});
    else columns_->add(x, y, ToTolerance{tolerance_, out_});
  }
  // The points kept of those added since the last take(); the reducer starts again.
  std::vector<float> take();

 private:
  struct Out {
    std::vector<float>& out;
    void operator()(float x, float y) const {
      out.push_back(x);
      out.push_back(y);
    }
  };
  struct ToTolerance {
    detail::ToleranceStage& line;
    std::vector<float>& out;
    void operator()(float x, float y) const { line.add(x, y, Out{out}); }
  };
  bool simplify_;
  std::unique_ptr<detail::ColumnStage> columns_;  // none for a dashed line
  detail::ToleranceStage tolerance_;
  std::vector<float> out_;
};

// What reduce_figure keeps of a Markers item (one_per_dot), taken marker by marker.
class MarkerReducer {
 public:
  // `repeats`: count how many markers each one kept stands for (for a PNG's stamps).
  // `markers`: about how many will come.
  MarkerReducer(const DotGrid& grid, bool repeats, size_t markers);
  void add(float x, float y) {
    const auto next = static_cast<uint32_t>(xy_.size() / 2);
    const uint32_t kept = seen_.find_or_add(x, y, next);
    if (kept == next) {
      xy_.push_back(x);
      xy_.push_back(y);
      if (count_repeats_) repeats_.push_back(1);
    } else if (count_repeats_) {
      ++repeats_[kept];
    }
  }
  // The markers kept, and how many each stands for (empty unless counted).
  std::vector<float> take_xy() { return std::move(xy_); }
  std::vector<uint32_t> take_repeats() { return std::move(repeats_); }

 private:
  bool count_repeats_;
  detail::DotTable seen_;
  std::vector<float> xy_;
  std::vector<uint32_t> repeats_;
};

}  // namespace device
