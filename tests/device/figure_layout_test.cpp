// The figures' layout pass on display lists made by hand: numbers that crowd give way by
// rank (a LOG axis keeps its decades), a fitted grid takes its lines and curves with it
// (a curve crossing the grid's edge stays straight inside it), and a figure with no main
// grid (primitives drawn alone) keeps every item where it was drawn, and axes drawn at one
// place stack their texts outward.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "device/figure.h"
#include "device/figure_layout.h"
#include "device/figure_placement.h"

namespace device {
namespace {

constexpr double kWidth = 170, kHeight = 128;  // 6 cm x 4.5 cm
const Box kNominal{0, 0, kWidth, kHeight};
const Box kGrid{20, 20, 150, 110};  // the page's proportions: far too little room for text

// A level text anchored at (x, y), as the back end adds it.
size_t add_text(Figure& f, LayoutPlan& plan, const std::string& text, double x, double y,
                double size, TextKind kind, int32_t axis = -1, int32_t rank = 0) {
  const TextMetrics m = figure_text_metrics(text, size);
  Label l;
  l.x = static_cast<float>(x);
  l.y = static_cast<float>(y);
  l.size = static_cast<float>(size);
  l.h = 2;
  l.utf8 = text;
  l.advance = static_cast<float>(m.advance);
  LayoutText t;
  t.item = t.first = f.items.size();
  t.kind = kind;
  t.axis = axis;
  t.rank = rank;
  t.x = x;
  t.y = y;
  t.ascent = m.ascent;
  t.descent = m.descent;
  plan.texts.push_back(t);
  f.items.emplace_back(std::move(l));
  return plan.texts.size() - 1;
}

std::vector<std::string> texts_of(const Figure& f) {
  std::vector<std::string> out;
  for (const Item& item : f.items)
    if (const auto* l = std::get_if<Label>(&item)) out.push_back(l->utf8);
  return out;
}

TEST(FigureLayout, CrowdedLogNumbersGiveWayInDecadeFirstAndTheDecadesStay) {
  Figure f;
  f.page = kNominal;
  LayoutPlan plan;
  plan.grid = kGrid;
  plan.axes.push_back({true, kGrid.y0, kGrid.y0, -1, false});
  // Three decades across the grid, numbered 2, 3 .. 9 inside each as a LOG axis does when
  // it spans two decades or fewer.
  const double decade = (kGrid.x1 - kGrid.x0) / 3;
  for (int d = 0; d < 3; ++d) {
    for (int m = 2; m <= 9; ++m)
      add_text(f, plan, std::to_string(m), kGrid.x0 + (d + std::log10(m)) * decade, 10, 9,
               TextKind::Number, 0, m == 2 || m == 5 ? 1 : 2);
    add_text(f, plan, "10", kGrid.x0 + (d + 1) * decade, 10, 9, TextKind::Number, 0, 0);
    add_text(f, plan, std::to_string(d + 1), kGrid.x0 + (d + 1) * decade, 14, 6.3,
             TextKind::Exponent, 0, 0);
  }
  lay_out(f, plan, kNominal);
  const auto kept = texts_of(f);
  // The decades are shorter than 2.5 cm: they are numbered at their 10s (and exponents) only.
  EXPECT_EQ(kept, (std::vector<std::string>{"10", "1", "10", "2", "10", "3"}));
  // What is left stands apart along the axis.
  std::vector<std::pair<double, double>> spans;
  for (const Item& item : f.items) {
    const Label& l = std::get<Label>(item);
    if (l.size < 8) continue;  // the exponents ride on their 10
    const double start = l.h == 1 ? l.x : l.h == 2 ? l.x - l.advance / 2 : l.x - l.advance;
    spans.push_back({start, start + l.advance});
  }
  std::sort(spans.begin(), spans.end());
  for (size_t k = 1; k < spans.size(); ++k) EXPECT_LT(spans[k - 1].second, spans[k].first);
}

// A LOG X axis's numbers on a figure with no grid to fit: `decades` decades of `length`
// points, each numbered at `multiples` (ranked as the plot driver ranks them: 2 and 5
// above the others) and at its closing "10" with its exponent. Returns what is kept.
std::vector<std::string> log_axis_kept(int decades, double length, const std::vector<int>& multiples) {
  Figure f;
  f.page = {0, 0, 60 + decades * length, 100};
  LayoutPlan plan;
  plan.axes.push_back({true, 50, 50, -1, false});
  for (int d = 0; d < decades; ++d) {
    for (int m : multiples)
      add_text(f, plan, std::to_string(m), 30 + (d + std::log10(m)) * length, 40, 9, TextKind::Number, 0,
               m == 2 || m == 5 ? 1 : 2);
    add_text(f, plan, "10", 30 + (d + 1) * length, 40, 9, TextKind::Number, 0, 0);
    add_text(f, plan, std::to_string(d + 1), 30 + (d + 1) * length, 44, 6.3, TextKind::Exponent, 0, 0);
  }
  lay_out(f, plan, f.page);
  std::vector<std::string> kept;
  for (const std::string& t : texts_of(f))
    if (t.size() == 1) kept.push_back(t);
  return kept;
}

// Decades shorter than 2.5 cm (70.87 points), or whose in-decade numbers would crowd, are
// numbered at their 10s only; an axis with one 10 keeps the numbers inside its decade,
// the only ones it has to read by.
TEST(FigureLayout, ALogAxisNumbersOnlyItsDecadesWhereTheyAreShortOrCrowded) {
  struct Case {
    const char* what;
    int decades;
    double length;
    std::vector<int> multiples;
    std::vector<std::string> kept;  // the single digits: in-decade numbers and exponents
  };
  const Case cases[] = {
      {"a point under 2.5 cm", 2, 69.9, {2, 5}, {"1", "2"}},
      {"a point over 2.5 cm", 2, 71.9, {2, 5}, {"2", "5", "1", "2", "5", "2"}},
      {"long but crowded", 2, 150, {2, 3, 4, 5, 6, 7, 8, 9}, {"1", "2"}},
      {"long, 2 4 6 8 with room", 2, 150, {2, 4, 6, 8}, {"2", "4", "6", "8", "1", "2", "4", "6", "8", "2"}},
      {"one decade only", 1, 50, {2, 5}, {"2", "5", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(log_axis_kept(c.decades, c.length, c.multiples), c.kept);
  }
}

TEST(FigureLayout, TheFittedGridTakesItsCurveAlongAndACrossingStaysStraightInside) {
  Figure f;
  f.page = kNominal;
  LayoutPlan plan;
  plan.grid = kGrid;
  plan.axes.push_back({false, kGrid.x0, kGrid.x0, -1, false});
  // A Y axis with wide numbers on the left: the grid must move right to make room.
  for (int k = 0; k <= 4; ++k)
    add_text(f, plan, "-12345.6", 15, kGrid.y0 + k * 20, 9, TextKind::Number, 0);
  // The grid's frame, and a curve from the grid's middle out past its left edge.
  f.items.emplace_back(Stroke{{20, 20, 150, 20, 150, 110, 20, 110, 20, 20}, 1, kBlack, 0.8f, -1});
  const double mid_x = 85, mid_y = 65;
  f.items.emplace_back(Stroke{{float(mid_x), float(mid_y), 5, 35}, 1, kBlack, 1.0f, -1});
  lay_out(f, plan, kNominal);

  const Stroke& frame = std::get<Stroke>(f.items[5]);
  const Stroke& curve = std::get<Stroke>(f.items[6]);
  const double left = frame.xy[0], bottom = frame.xy[1], top = frame.xy[5];
  EXPECT_GT(left, kGrid.x0 + 5) << "the grid made room for the numbers";
  // With nothing beyond them the right and top edges grow to the figure's pad.
  EXPECT_NEAR(frame.xy[2], kWidth - 4, 0.05);
  EXPECT_NEAR(top, kHeight - 4, 0.05);
  for (const Item& item : f.items)
    if (const auto* l = std::get_if<Label>(&item)) {
      const double start = l->h == 1 ? l->x : l->h == 2 ? l->x - l->advance / 2 : l->x - l->advance;
      EXPECT_GE(start, 3.9) << "on the figure";
      EXPECT_LE(start + l->advance, left) << "clear of the grid";
    }
  // The curve is cut where it crosses the grid's left edge: the piece inside runs from
  // the (moved) middle to that edge along the straight line it was.
  ASSERT_EQ(curve.xy.size(), 6u);
  EXPECT_DOUBLE_EQ(curve.xy[2], left);
  const double t = (mid_x - kGrid.x0) / (mid_x - 5);
  const double crossing_y = mid_y + t * (35 - mid_y);
  EXPECT_NEAR(curve.xy[3], bottom + (crossing_y - kGrid.y0) * (top - bottom) / (kGrid.y1 - kGrid.y0), 1e-3);
}

// Two axes drawn at the same place, on each side in turn: the second's numbers and title
// stand beyond the first's, clear of them, by a line of the second's own.
TEST(FigureLayout, AxesOnOneSideStackOutwardTheLaterOutside) {
  struct Side {
    bool x_axis;
    int side;
  };
  for (const Side s : {Side{true, -1}, Side{true, 1}, Side{false, -1}, Side{false, 1}}) {
    SCOPED_TRACE(std::string(s.x_axis ? "X" : "Y") + (s.side < 0 ? " low" : " high"));
    Figure f;
    const Box page{0, 0, 460, 340};
    f.page = page;
    LayoutPlan plan;
    plan.grid = {100, 80, 360, 260};
    const double line = s.x_axis ? (s.side < 0 ? 80 : 260) : (s.side < 0 ? 100 : 360);
    for (int32_t a = 0; a < 2; ++a) {
      plan.axes.push_back({s.x_axis, line, line, s.side, false});
      for (int k = 0; k < 5; ++k) {
        const double along = (s.x_axis ? 100 : 80) + k * 45.0;
        add_text(f, plan, std::to_string(1000 * (k + 1)), s.x_axis ? along : line, s.x_axis ? line : along, 9,
                 TextKind::Number, a);
      }
      add_text(f, plan, a == 0 ? "Inner title" : "Outer title", s.x_axis ? 230 : line, s.x_axis ? line : 170, 10,
               TextKind::AxisTitle, a);
      // A tick each axis drew at the grid's edge, outward, 0.8 points wide (the outer
      // one's 0.7, to tell them apart).
      const float w = a == 0 ? 0.8f : 0.7f;
      const auto l = static_cast<float>(line), out = static_cast<float>(line + 5.0 * s.side);
      plan.axis_strokes.emplace_back(f.items.size(), a);
      f.items.emplace_back(Stroke{s.x_axis ? std::vector<float>{150, l, 150, out} : std::vector<float>{l, 150, out, 150},
                                  1, kBlack, w, -1});
    }
    lay_out(f, plan, page);
    std::vector<Box> boxes;
    std::vector<const Stroke*> strokes;
    for (const Item& item : f.items)
      if (const auto* st = std::get_if<Stroke>(&item)) strokes.push_back(st);
    for (const LayoutText& t : plan.texts) {
      const Label& l = std::get<Label>(f.items[t.item]);
      boxes.push_back(label_box(l, t.ascent, t.descent));
    }
    // How far out a box reaches from the grid, at its nearest and farthest.
    auto outward = [&](const Box& b) {
      const double lo = s.x_axis ? b.y0 : b.x0, hi = s.x_axis ? b.y1 : b.x1;
      return s.side < 0 ? std::pair{-hi, -lo} : std::pair{lo, hi};
    };
    double inner_reach = -1e9, outer_start = 1e9;
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(boxes[i], boxes[j])) << i << " runs into " << j;
      if (plan.texts[i].axis == 0) inner_reach = std::max(inner_reach, outward(boxes[i]).second);
      else outer_start = std::min(outer_start, outward(boxes[i]).first);
    }
    EXPECT_GT(outer_start, inner_reach + 5) << "the outer axis's texts stand clear beyond the inner's";
    EXPECT_LT(outer_start, inner_reach + 20) << "and no further than a gap and a tick";
    // The inner axis's tick stays; the outer one's, which would cross the inner numbers,
    // gives way to a line of its own between the two axes' texts, ticked at its numbers.
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0]->width, 0.8f);
    const std::vector<float>& own = strokes[1]->xy;
    EXPECT_EQ(own.size(), 2u * (2 + 3 * 5)) << "its ends and a tick out and back at each number";
    const double across = s.x_axis ? own[1] : own[0];
    const double at = s.side < 0 ? -across : across;
    EXPECT_GT(at, inner_reach);
    EXPECT_LT(at, outer_start);
  }
}

TEST(FigureLayout, WithoutAMainGridEveryItemStaysWhereItWasDrawn) {
  Figure f;
  f.page = kNominal;
  LayoutPlan plan;
  add_text(f, plan, "far off", kWidth + 50, 20, 10, TextKind::Free);
  f.items.emplace_back(Stroke{{0, 0, kWidth, kHeight}, 1, kBlack, 1.0f, -1});
  const Figure before = f;
  lay_out(f, plan, kNominal);
  EXPECT_EQ(std::get<Label>(f.items[0]).x, std::get<Label>(before.items[0]).x);
  EXPECT_EQ(std::get<Stroke>(f.items[1]).xy, std::get<Stroke>(before.items[1]).xy);
}

}  // namespace
}  // namespace device
