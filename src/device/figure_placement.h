// Where each text of a figure goes for one map of its page (device/figure_layout.h): an
// axis's numbers thinned and set off it, its title beyond them, the plot titles stacked
// off the grid, the note block's lines a line apart, and labels stepped clear of what
// was placed before them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "device/figure.h"
#include "device/figure_layout.h"
#include "device/figure_page_map.h"

namespace device {

struct Point {
  double x = 0, y = 0;
};

// Where each text ends up for one map of the page.
struct Placement {
  std::vector<Point> at;  // anchor on the baseline
  std::vector<int32_t> h;  // justification along the baseline (1 start, 2 centre, 3 end)
  std::vector<bool> shown;
  std::vector<Box> box;
  std::vector<double> along;  // a number's point along its axis (before any move onto the page)
  std::vector<double> push;   // each axis's texts set further out to stack on another's: 0 none
};

// The box of a label as laid out, from its font's ascent and descent.
Box label_box(const Label& l, double ascent, double descent);

bool overlap(const Box& a, const Box& b);

class TextPlacer {
 public:
  TextPlacer(const Figure& figure, const LayoutPlan& plan);

  Placement place(const PageMap2D& map) const;

  const Label& label(size_t i) const;

 private:
  // A number and the exponent raised after it, measured from the number's baseline start.
  struct NumberGroup {
    int32_t exponent = -1;  // index of its exponent text; -1 none
    double ex = 0, ey = 0;  // where the exponent starts
    Box box;
  };

  Box box_at(size_t i, Point at, int32_t h) const;
  static std::pair<double, double> where(const LayoutAxis& axis, const PageMap2D& map);

  void place_axes(Placement& p, const PageMap2D& map) const;
  Box place_axis(Placement& p, const PageMap2D& map, size_t a, double push) const;
  // figure_axis_numbers.cpp
  void measure_group(size_t i);
  double place_numbers(Placement& p, const PageMap2D& map, size_t a, double push) const;
  template <typename Along>
  bool decades_only(const std::vector<size_t>& numbers, const std::vector<size_t>& kept,
                    const Along& along) const;

  void place_axis_title(Placement& p, const PageMap2D& map, size_t i, double depth, double push) const;
  void place_plot_titles(Placement& p, const PageMap2D& map) const;
  void place_notes(Placement& p) const;
  // figure_free_texts.cpp
  void part_free_texts(Placement& p) const;

  const Figure& figure_;
  const LayoutPlan& plan_;
  std::vector<NumberGroup> groups_;
};

}  // namespace device
