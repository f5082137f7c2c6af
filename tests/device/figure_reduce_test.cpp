// A figure reduced to what its device shows: the pieces of the reduction on small cases,
// every point of a dense noisy curve within a dot of what is drawn, and the reduced
// figure rendered against the full one (PNG directly, PDF through pdftoppm, SVG through
// rsvg-convert).
#include "device/figure_reduce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "figure_files.h"
#include "support/png_pixels.h"
#include "support/readers.h"
#include "support/test_support.h"

namespace device {
namespace {

using testing_support::quoted;
using testing_support::run_command;

std::vector<float> xy_of(std::initializer_list<std::pair<float, float>> points) {
  std::vector<float> v;
  for (auto [x, y] : points) {
    v.push_back(x);
    v.push_back(y);
  }
  return v;
}

TEST(ColumnExtremes, KeepsFirstLowestHighestLastOfEachRunInOrder) {
  struct Case {
    const char* what;
    std::vector<float> in, out;
  } cases[] = {
      {"one point", xy_of({{0.5f, 3}}), xy_of({{0.5f, 3}})},
      {"a point per column stays as it is", xy_of({{0.5f, 3}, {1.5f, 1}, {2.5f, 2}}),
       xy_of({{0.5f, 3}, {1.5f, 1}, {2.5f, 2}})},
      {"low before high", xy_of({{0.1f, 5}, {0.2f, 1}, {0.3f, 4}, {0.4f, 9}, {0.5f, 6}, {0.9f, 7}}),
       xy_of({{0.1f, 5}, {0.2f, 1}, {0.4f, 9}, {0.9f, 7}})},
      {"high before low", xy_of({{0.1f, 5}, {0.2f, 9}, {0.3f, 4}, {0.4f, 1}, {0.9f, 7}}),
       xy_of({{0.1f, 5}, {0.2f, 9}, {0.4f, 1}, {0.9f, 7}})},
      {"the first is the lowest, the last the highest: each once",
       xy_of({{0.1f, 0}, {0.2f, 5}, {0.3f, 3}, {0.4f, 9}}), xy_of({{0.1f, 0}, {0.4f, 9}})},
      {"runs in two columns, and back into the first (a new run)",
       xy_of({{0.1f, 1}, {0.2f, 2}, {0.3f, 3}, {1.1f, 3}, {1.2f, 0}, {1.3f, 1}, {0.5f, 4}}),
       xy_of({{0.1f, 1}, {0.3f, 3}, {1.1f, 3}, {1.2f, 0}, {1.3f, 1}, {0.5f, 4}})},
      {"left of the origin, a column of its own", xy_of({{-0.5f, 1}, {-0.2f, 2}, {0.2f, 3}}),
       xy_of({{-0.5f, 1}, {-0.2f, 2}, {0.2f, 3}})},
  };
  for (const Case& c : cases) EXPECT_EQ(column_extremes(c.in, 0.0, 1.0), c.out) << c.what;
  // The columns start at the grid's origin, not at zero.
  EXPECT_EQ(column_extremes(xy_of({{0.9f, 1}, {1.1f, 5}, {1.4f, 2}}), 0.5, 1.0).size(), 6u);
}

// The distance from (x, y) to the polyline `line`, whose x never go down, looking only
// at segments within `reach` in x.
double distance_to(const std::vector<float>& line, double x, double y, double reach) {
  const size_t n = line.size() / 2;
  if (n == 1) return std::hypot(x - line[0], y - line[1]);
  // The first segment that can reach x: its end is at or past x - reach.
  size_t lo = 0, hi = n - 1;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (line[2 * (mid + 1)] < x - reach) lo = mid + 1;
    else hi = mid;
  }
  double best = INFINITY;
  for (size_t k = std::min(lo, n - 2); k + 1 < n && line[2 * k] <= x + reach; ++k) {
    const double x0 = line[2 * k], y0 = line[2 * k + 1], x1 = line[2 * k + 2], y1 = line[2 * k + 3];
    const double len2 = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
    const double t = len2 > 0 ? std::clamp(((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / len2, 0.0, 1.0) : 0;
    best = std::min(best, std::hypot(x - (x0 + t * (x1 - x0)), y - (y0 + t * (y1 - y0))));
  }
  return best;
}

// A logger's curve on the page: a damped wave across 576 x 396 points with +-0.1 of
// noise on an axis of 10 (about +-4 points), x rising.
std::vector<float> noisy_curve(int n, unsigned seed = 7) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> noise(-0.1, 0.1);
  std::vector<float> xy;
  for (int i = 0; i < n; ++i) {
    const double x = 10.0 * i / (n - 1);
    const double y = 5 + 4 * std::exp(-0.2 * x) * std::sin(6 * x) + noise(rng);
    xy.push_back(static_cast<float>(72 + 57.6 * x));
    xy.push_back(static_cast<float>(72 + 39.6 * y));
  }
  return xy;
}

std::vector<float> smooth_curve(int n) {
  std::vector<float> xy;
  for (int i = 0; i < n; ++i) {
    const double x = 10.0 * i / (n - 1);
    xy.push_back(static_cast<float>(72 + 57.6 * x));
    xy.push_back(static_cast<float>(72 + 39.6 * (5 + 4 * std::exp(-0.2 * x) * std::sin(6 * x))));
  }
  return xy;
}

double worst_distance(const std::vector<float>& in, const std::vector<float>& out, double reach) {
  double worst = 0;
  for (size_t k = 0; k + 1 < in.size(); k += 2)
    worst = std::max(worst, distance_to(out, in[k], in[k + 1], reach));
  return worst;
}

TEST(WithinTolerance, EveryPointStaysWithinTheToleranceAndTheEndsAreExact) {
  struct Case {
    const char* what;
    std::vector<float> xy;
    double tolerance;
    size_t most_kept;  // of the points
  } cases[] = {
      {"a smooth wave", smooth_curve(100000), 0.03, 5000},
      {"a smooth wave, a coarser tolerance", smooth_curve(100000), 0.5, 600},
      {"a noisy wave keeps its zigzags", noisy_curve(20000), 0.03, 20000},
      {"a straight line", xy_of({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}), 0.01, 2},
      {"a point that turns back is kept", xy_of({{0, 0}, {1, 0}, {2, 0}, {1.5f, 0}, {3, 0}}), 0.01, 4},
      {"points on one spot", xy_of({{1, 1}, {1, 1}, {1.001f, 1}, {1, 1}}), 0.01, 2},
      {"two points", xy_of({{0, 0}, {5, 5}}), 0.01, 2},
  };
  for (const Case& c : cases) {
    const std::vector<float> out = within_tolerance(c.xy, c.tolerance);
    ASSERT_GE(out.size(), 4u) << c.what;
    EXPECT_LE(out.size() / 2, c.most_kept) << c.what;
    EXPECT_EQ(out[0], c.xy[0]) << c.what;
    EXPECT_EQ(out[1], c.xy[1]) << c.what;
    EXPECT_EQ(out[out.size() - 2], c.xy[c.xy.size() - 2]) << c.what;
    EXPECT_EQ(out.back(), c.xy.back()) << c.what;
    // The line turning back: no x-ordered search, every segment is looked at.
    const double reach = c.xy.size() < 20 ? 1e9 : 2 * c.tolerance + 1;
    EXPECT_LE(worst_distance(c.xy, out, reach), c.tolerance * (1 + 1e-4) + 1e-4) << c.what;
  }
}

TEST(OnePerDot, AMarkerInADotThatHoldsOneIsDroppedWhereverItComes) {
  const DotGrid grid{0.0, 10.0, 1.0};  // dot rows counted down from y = 10
  struct Case {
    const char* what;
    std::vector<float> in, out;
  } cases[] = {
      {"two in one dot", xy_of({{0.2f, 9.8f}, {0.7f, 9.1f}}), xy_of({{0.2f, 9.8f}})},
      {"back to a dot after another", xy_of({{0.2f, 9.5f}, {3.5f, 9.5f}, {0.6f, 9.6f}}),
       xy_of({{0.2f, 9.5f}, {3.5f, 9.5f}})},
      {"neighbouring dots all stay", xy_of({{0.5f, 9.5f}, {1.5f, 9.5f}, {0.5f, 8.5f}, {-0.5f, 9.5f}}),
       xy_of({{0.5f, 9.5f}, {1.5f, 9.5f}, {0.5f, 8.5f}, {-0.5f, 9.5f}})},
      {"none", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(one_per_dot(c.in, grid), c.out) << c.what;
  // How many markers each kept one stands for.
  std::vector<uint32_t> repeats;
  one_per_dot(xy_of({{0.2f, 9.5f}, {3.5f, 9.5f}, {0.6f, 9.6f}, {0.7f, 9.9f}, {5.5f, 9.5f}}), grid, &repeats);
  EXPECT_EQ(repeats, (std::vector<uint32_t>{3, 1, 1}));
  // Many markers in few dots: one per dot, the hash grown past its first size.
  std::vector<float> many;
  for (int i = 0; i < 300000; ++i) {
    many.push_back(static_cast<float>(i % 3000) + 0.25f);
    many.push_back(9.5f - static_cast<float>(i % 7));
  }
  EXPECT_EQ(one_per_dot(many, grid).size() / 2, 21000u);
}

// Markers on a grid whose extent is known find their dots in a table, the others in a
// hash: the markers kept and the counts of those they stand for are the same either way,
// for dots on the grid's edges, just off it and far off it.
TEST(OnePerDot, TheTableOfDotsKeepsWhatTheHashKeeps) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> x(-2, 52), y(-2, 42);
  std::vector<float> xy = xy_of({{0, 40}, {49.99f, 0.01f}, {50, 40}, {-0.01f, 40.01f}, {1e6f, -1e6f}, {-1e6f, 1e6f}});
  for (int i = 0; i < 200000; ++i) {
    xy.push_back(x(rng));
    xy.push_back(y(rng));
  }
  const DotGrid hashed{0.0, 40.0, 0.25};
  DotGrid tabled = hashed;
  tabled.columns = 201;  // 50 / 0.25 and one more: the crop box's
  tabled.rows = 161;
  for (bool counted : {false, true}) {
    std::vector<uint32_t> by_hash, by_table;
    const std::vector<float> a = one_per_dot(xy, hashed, counted ? &by_hash : nullptr);
    const std::vector<float> b = one_per_dot(xy, tabled, counted ? &by_table : nullptr);
    EXPECT_EQ(b, a) << "counted " << counted;
    EXPECT_EQ(by_table, by_hash);
    EXPECT_LT(a.size(), xy.size());
  }
}

// A figure of one dense noisy curve with a box marker at every point, clipped to the grid.
Figure noisy_figure(int n) {
  Figure f;
  f.clips.push_back({72, 72, 648, 468});
  Stroke s;
  s.xy = noisy_curve(n);
  s.colour = {0, 0, 255};
  Markers m;
  m.xy = s.xy;
  m.shape = 4;
  m.colour = {200, 0, 0};
  m.clip = s.clip = 0;
  f.items.emplace_back(s);
  f.items.emplace_back(m);
  f.bounds = {66, 66, 654, 474};
  return f;
}

TEST(ReduceFigure, AVectorFigureKeepsEveryPointWithinADotAndItsEndsExactly) {
  const Figure full = noisy_figure(200000);
  const Figure reduced = reduce_figure(full, kPrintDot, true);
  const auto& in = std::get<Stroke>(full.items[0]).xy;
  const auto& out = std::get<Stroke>(reduced.items[0]).xy;
  // The columns bound the work: four points at most in each of the curve's columns.
  EXPECT_LT(out.size(), 4 * static_cast<size_t>(576 / (kPrintDot / 2)) * 2);
  EXPECT_LT(out.size(), in.size() / 2);
  EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 2), std::vector<float>(in.begin(), in.begin() + 2));
  EXPECT_EQ(std::vector<float>(out.end() - 2, out.end()), std::vector<float>(in.end() - 2, in.end()));
  EXPECT_LE(worst_distance(in, out, 2 * kPrintDot), kPrintDot * (1 + 1e-3));
  // Each marker dropped has one kept within a dot, or lies within a dot of a stack's
  // points (whose ink stands for the markers of the stack).
  const Markers& marks = std::get<Markers>(reduced.items[1]);
  EXPECT_LT(marks.xy.size(), in.size());
  EXPECT_FALSE(marks.stacks.empty());
  const DotGrid grid = dot_grid(full, kPrintDot);
  struct Kept {
    double x0, y0, x1, y1;
    bool operator<(const Kept& o) const { return x0 < o.x0; }
  };
  std::vector<Kept> kept;
  for (size_t k = 0; k + 1 < marks.xy.size(); k += 2)
    kept.push_back({marks.xy[k], marks.xy[k + 1], marks.xy[k], marks.xy[k + 1]});
  for (size_t k = 0; k + 3 < marks.stacks.size(); k += 4)
    kept.push_back({marks.stacks[k], marks.stacks[k + 1], marks.stacks[k + 2], marks.stacks[k + 3]});
  std::sort(kept.begin(), kept.end());
  auto off = [](double v, double lo, double hi) { return std::max({0.0, lo - v, v - hi}); };
  double worst = 0;
  for (size_t k = 0; k < in.size(); k += 2) {
    auto it = std::lower_bound(kept.begin(), kept.end(), Kept{in[k] - 2 * kPrintDot, 0, 0, 0});
    double best = INFINITY;
    for (; it != kept.end() && it->x0 <= in[k] + kPrintDot; ++it)
      best = std::min(best, std::max(off(in[k], it->x0, it->x1), off(in[k + 1], it->y0, it->y1)));
    worst = std::max(worst, best);
  }
  EXPECT_LT(worst, kPrintDot) << "dot size " << grid.size;
}

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

Pixels decode(const std::string& png) {
  const testing_support::PngPixels image = testing_support::read_png_pixels(png);
  Pixels p{image.width, image.height, {}};
  p.rgb.reserve(3 * image.px.size());
  for (uint32_t c : image.px) p.rgb.insert(p.rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
  return p;
}

struct Difference {
  double share = 0;  // of the pixels that differ by more than the rounding of 8 bits
  int largest = 0;   // the most any channel of a pixel differs by
  int moved = 0;     // the most, where the full image has the reduced pixel next door
};

// One step of antialiasing: the coverage of one of 16 samples of a pixel.
constexpr int kAntialiasStep = 255 / 16;

int channel_difference(const Pixels& a, size_t i, const Pixels& b, size_t j) {
  int most = 0;
  for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(a.rgb[3 * i + c] - b.rgb[3 * j + c]));
  return most;
}

// One level in 255 is how far compositing one mask or k stamps rounds apart; more is a
// difference in what is drawn. A reader that draws thin lines without antialiasing
// (pdftoppm) turns an edge moved by less than a pixel into a pixel on or off: such a
// pixel is one the full image has next to it, an edge a pixel away, not ink lost or added.
Difference compare(const Pixels& a, const Pixels& b) {
  Difference d;
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) return {1.0, 255, 255};
  size_t differ = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = static_cast<size_t>(y) * a.width + x;
      const int most = channel_difference(a, i, b, i);
      if (most > 1) ++differ;
      d.largest = std::max(d.largest, most);
      int nearest = most;
      for (int dy = -1; dy <= 1 && nearest > kAntialiasStep; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u < 0 || v < 0 || u >= a.width || v >= a.height) continue;
          nearest = std::min(nearest, channel_difference(a, static_cast<size_t>(v) * a.width + u, b, i));
        }
      d.moved = std::max(d.moved, nearest);
    }
  d.share = static_cast<double>(differ) / static_cast<double>(a.rgb.size() / 3);
  return d;
}

// Drawn both ways, the images differ in at most 0.5 % of their pixels. Our own PNG
// differs by no more than one step of antialiasing anywhere. A reader of a vector file
// draws a marker laid twice a fraction of a dot apart darker at its edge than one laid
// once, so a few edge pixels there differ more; still each keeps the side of half ink
// that the full image has at it or next to it: never a line or a marker missing or added.
void expect_same_picture(const Pixels& full, const Pixels& reduced, const char* what, bool ours) {
  constexpr int kHalfInk = 128;
  ASSERT_GT(full.width, 100) << what;
  const Difference d = compare(full, reduced);
  EXPECT_LE(d.share, 0.005) << what;
  if (ours) EXPECT_LE(d.largest, kAntialiasStep) << what;
  else EXPECT_LT(d.moved, kHalfInk) << what;
  std::printf("%s: %.3f %% of the pixels differ, by %d at most, %d but for edges a pixel away\n", what,
              100 * d.share, d.largest, d.moved);
}

TEST(ReduceFigure, APngDrawnReducedCannotBeToldFromOneDrawnInFull) {
  testing_support::TempDir dir;
  const Figure full = noisy_figure(200000);
  std::string error;
  const std::string a = dir.file("full.png"), b = dir.file("reduced.png");
  ASSERT_TRUE(write_png(full, a, 150, error)) << error;
  ASSERT_TRUE(write_png(reduce_figure(full, png_dot(150), false), b, 150, error)) << error;
  expect_same_picture(decode(a), decode(b), "png", true);
}

TEST(ReduceFigure, PdfAndSvgDrawnReducedRenderAsTheFullOnes) {
  REQUIRE_READER("pdftoppm");
  REQUIRE_READER("rsvg-convert");
  testing_support::TempDir dir;
  // Fewer points than the PNG's: the readers stroke every marker of the full file, and
  // the vector formats keep most markers (their dots are small), so the readers' time
  // would be the test's.
  const Figure full = noisy_figure(20000);
  const Figure reduced = reduce_figure(full, kPrintDot, true);
  std::string error;
  ASSERT_TRUE(write_pdf(full, dir.file("full.pdf"), error)) << error;
  ASSERT_TRUE(write_pdf(reduced, dir.file("reduced.pdf"), error)) << error;
  ASSERT_TRUE(write_svg(full, dir.file("full.svg"), error)) << error;
  ASSERT_TRUE(write_svg(reduced, dir.file("reduced.svg"), error)) << error;
  for (const char* name : {"full", "reduced"}) {
    const std::string base = dir.file(name);
    ASSERT_EQ(run_command("pdftoppm -r 150 -png -singlefile " + quoted(base + ".pdf") + " " +
                          quoted(base + "_pdf")).status, 0);
    ASSERT_EQ(run_command("rsvg-convert -d 150 -p 150 -o " + quoted(base + "_svg.png") + " " +
                          quoted(base + ".svg")).status, 0);
  }
  expect_same_picture(decode(dir.file("full_pdf.png")), decode(dir.file("reduced_pdf.png")), "pdf", false);
  expect_same_picture(decode(dir.file("full_svg.png")), decode(dir.file("reduced_svg.png")), "svg", false);
}

// A dense curve and its markers (here 400,000 points unreduced, some 14 MB of path) are
// split over paths of bounded length, so readers with libxml2's default limits take the
// file: rsvg stopped reading past 10 MB, in the middle of an attribute of 64 KB or more.
// A dashed curve's pieces keep its dashes going: each piece's offset is the length of
// the curve before it, as written.
TEST(ReduceFigure, AnSvgOfManyMarkersStaysWithinXmlReadersLimits) {
  REQUIRE_READER("xmllint");
  REQUIRE_READER("rsvg-convert");
  testing_support::TempDir dir;
  Figure many = noisy_figure(400000);
  std::get<Stroke>(many.items[0]).style = 4;  // short dashes
  std::string error;
  const std::string path = dir.file("many.svg");
  ASSERT_TRUE(write_svg(many, path, error)) << error;
  const std::string svg = testing_support::read_file(path);
  ASSERT_GT(svg.size(), size_t{12} << 20);
  EXPECT_EQ(run_command("xmllint --noout " + quoted(path)).status, 0);
  // Read whole; drawn small, as drawing 400,000 markers is not what is tested.
  EXPECT_EQ(run_command("rsvg-convert -z 0.05 -o " + quoted(dir.file("many.png")) + " " + quoted(path)).status, 0);

  size_t longest = 0, pieces = 0;
  std::vector<double> before;  // the previous piece's points
  double length = 0;           // of the curve up to the current piece's first point
  for (size_t at = svg.find(" d=\""); at != std::string::npos; at = svg.find(" d=\"", at + 1)) {
    const size_t end = svg.find('"', at + 4);
    longest = std::max(longest, end - at - 4);
    const size_t tag = svg.rfind("<path", at);
    if (svg.find("stroke-dasharray", tag) > at) continue;  // markers and stacks
    std::vector<double> points;  // the numbers of the path's data
    for (const char* p = svg.c_str() + at + 4; *p != '"';) {
      char* next = nullptr;
      const double v = std::strtod(p, &next);
      if (next == p) ++p;  // a command letter or a blank
      else points.push_back(v), p = next;
    }
    if (pieces++ > 0) {
      ASSERT_GE(before.size(), 4u);
      // The piece starts one point back: the last segment of the one before is drawn again.
      EXPECT_EQ(std::vector<double>(points.begin(), points.begin() + 4),
                std::vector<double>(before.end() - 4, before.end()));
      for (size_t k = 0; k + 5 < before.size(); k += 2)
        length += std::hypot(before[k + 2] - before[k], before[k + 3] - before[k + 1]);
      const size_t offset = svg.find("stroke-dashoffset=\"", tag);
      ASSERT_LT(offset, at);
      EXPECT_NEAR(std::strtod(svg.c_str() + offset + 19, nullptr), length, 0.006);
    }
    before = std::move(points);
  }
  EXPECT_GT(pieces, 10u);
  EXPECT_LT(longest, size_t{40} << 10);
}

}  // namespace
}  // namespace device
