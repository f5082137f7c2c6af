// `miradox plot` of DATA files with more rows than the store the program starts with:
// the store is sized from the file, so the curve runs through every row to the last.
// 200 rows zigzag a point per 1/200 of the width, so no point lies on the line between
// its neighbours and every one must be drawn; 100,000 rows of a smooth wave put many
// points closer together than a reader can see, which a curve may merge, but it starts
// and ends exactly at the file's first and last rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/plot_command.h"
#include "data/data.h"
#include "screen/screen.h"
#include "support/readers.h"
#include "support/test_support.h"

namespace {

using testing_support::run_command;

using Point = std::pair<double, double>;

constexpr float kYMin = 0.0f, kYMax = 10.0f;

// Row r (1-based) of `rows`: x = r; y swings between 2 and 8 on alternate rows (with a
// slow drift, so that no two rows repeat) or, for a smooth curve, once over the file.
Point row(int r, int rows, bool zigzag) {
  const double along = static_cast<double>(r) / rows;
  if (zigzag) return {r, (r % 2 ? 2.0 : 8.0) - along};
  return {r, 5.0 + 3.0 * std::sin(6.283185307179586 * along)};
}

// A DATA file of one table (x, y) and a PLOT PARAMETERS file drawing it as one line
// through every row, X limits 0 .. rows + 1, written by the program's own writers.
struct LargeFiles {
  LargeFiles(const testing_support::TempDir& dir, int rows, bool zigzag)
      : data(dir.file("large.dat")), params(dir.file("large.plt")) {
    testing_support::ScriptedDisplay display("");
    screen::Toolkit toolkit(display.video, display.frontend);
    screen::ToolkitScope scope(toolkit);
    data::TableStore store;
    store.obtain(1, rows, 2);
    store.without_undo().clear_all();
    data::PlotParams p;
    data::set_defaults(p, store);
    data::set_device_defaults(p, 27, false);
    for (int r = 1; r <= rows; ++r) {
      const Point v = row(r, rows, zigzag);
      store.without_undo().set_value(1, r, 1, static_cast<float>(v.first));
      store.without_undo().set_value(1, r, 2, static_cast<float>(v.second));
    }
    store.without_undo().set_counts(1, rows, 2);
    store.without_undo().set_title(1, "Logger");
    for (int i = 0; i < data::NCURV; ++i) p.IXTBL[i] = p.IYTBL[i] = 0;
    p.IXTBL[0] = p.IYTBL[0] = 1;
    p.IXCOL[0] = 1;
    p.IYCOL[0] = 2;
    p.IXAX[0] = p.IYAX[0] = 1;
    p.IFTYP[0] = data::fittype::Connect;
    p.ICCLR[0] = 12;
    p.ISTYL[0] = 1;
    p.ISYMB[0] = 0;
    p.XMN = 0.0f;
    p.XMX = static_cast<float>(rows + 1);
    p.YMN = kYMin;
    p.YMX = kYMax;
    write(data, [&](data::ByteSink& out) { return data::write_data_file(out, store); });
    write(params, [&](data::ByteSink& out) { return data::write_param_file(out, p); });
  }
  template <typename Writer>
  static void write(const std::string& path, Writer writer) {
    data::StringSink sink;
    writer(sink);
    testing_support::write_file(path, sink.data());
  }
  std::string data, params;
};

// The value of attribute `name` in the element text `element`, "" when it has none.
std::string attribute(std::string_view element, const std::string& name) {
  const std::string key = " " + name + "=\"";
  size_t at = element.find(key);
  if (at == std::string_view::npos) return "";
  at += key.size();
  return std::string(element.substr(at, element.find('"', at) - at));
}

// Every element `<tag ...>` of the SVG text, as its text.
std::vector<std::string_view> elements(std::string_view svg, const std::string& tag) {
  std::vector<std::string_view> out;
  const std::string open = "<" + tag + " ";
  for (size_t at = svg.find(open); at != std::string_view::npos; at = svg.find(open, at + 1))
    out.push_back(svg.substr(at, svg.find('>', at) + 1 - at));
  return out;
}

// The points of a path made only of M and L commands; none for any other path.
std::vector<Point> polyline(const std::string& d) {
  std::vector<Point> points;
  std::vector<double> numbers;
  const char* p = d.c_str();
  while (*p) {
    if (*p == 'M' || *p == 'L' || *p == ' ' || *p == ',') {
      ++p;
      continue;
    }
    char* end = nullptr;
    double v = std::strtod(p, &end);
    if (end == p) return {};  // a command other than M and L: markers, not a line
    numbers.push_back(v);
    p = end;
  }
  for (size_t i = 0; i + 1 < numbers.size(); i += 2)
    points.emplace_back(numbers[i], numbers[i + 1]);
  return points;
}

// The vertices of the lines clipped to a grid with more than two points (the curve;
// grid lines have two), joined in drawing order, a point repeated where one path ends
// and the next begins taken once; and the box of the grid they are clipped to.
struct DrawnCurve {
  std::vector<Point> points;
  double x = 0, y = 0, width = 0, height = 0;
};

DrawnCurve drawn_curve(const std::string& svg) {
  struct Box {
    double x = 0, y = 0, width = 0, height = 0;
  };
  std::map<std::string, Box> grids;
  for (std::string_view clip : elements(svg, "clipPath")) {
    // The rectangle inside the clip path, which the element's own text ends before.
    std::string_view rect(clip.data(), static_cast<size_t>(svg.data() + svg.size() - clip.data()));
    rect = rect.substr(0, rect.find("</clipPath>"));
    rect = rect.substr(rect.find("<rect"));
    grids["url(#" + attribute(clip, "id") + ")"] = {std::atof(attribute(rect, "x").c_str()),
                                                    std::atof(attribute(rect, "y").c_str()),
                                                    std::atof(attribute(rect, "width").c_str()),
                                                    std::atof(attribute(rect, "height").c_str())};
  }
  DrawnCurve c;
  std::string grid;
  for (std::string_view path : elements(svg, "path")) {
    const std::string clip = attribute(path, "clip-path");
    if (!grids.contains(clip)) continue;
    std::vector<Point> line = polyline(attribute(path, "d"));
    if (line.size() <= 2) continue;
    EXPECT_TRUE(grid.empty() || grid == clip) << "one curve, on one grid";
    grid = clip;
    for (const Point& p : line)
      if (c.points.empty() || c.points.back() != p) c.points.push_back(p);
  }
  if (!grid.empty()) {
    const Box& b = grids[grid];
    c.x = b.x;
    c.y = b.y;
    c.width = b.width;
    c.height = b.height;
  }
  return c;
}

// Where row r must be drawn: the grid box spans the axis limits.
Point on_page(const DrawnCurve& c, int r, int rows, bool zigzag) {
  const Point v = row(r, rows, zigzag);
  return {c.x + v.first / (rows + 1) * c.width,
          c.y + c.height - (v.second - kYMin) / (kYMax - kYMin) * c.height};
}

// The SVG keeps two decimals of a point; the grid box and the point are each rounded.
constexpr double kTolerance = 0.02;

TEST(PlotLargeFile, EveryRowOfAFileLargerThanTheStartUpStoreIsDrawn) {
  REQUIRE_READER("xmllint");
  struct Case {
    int rows;
    bool zigzag;  // points so far apart that none may be merged: every one is drawn
  } cases[] = {{200, true}, {100000, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.rows) + " rows");
    testing_support::TempDir dir;
    LargeFiles files(dir, k.rows, k.zigzag);
    app::PlotRequest r;
    r.data = files.data;
    r.params = files.params;
    r.out = dir.file("large.svg");
    std::ostringstream fits;
    auto failure = app::run_plot_command(r, fits);
    ASSERT_FALSE(failure) << failure->message;
    auto lint = run_command("xmllint --noout --huge " + testing_support::quoted(r.out));
    EXPECT_EQ(lint.status, 0) << lint.output;

    const DrawnCurve c = drawn_curve(testing_support::read_file(r.out));
    ASSERT_GT(c.width, 0) << "no grid box";
    ASSERT_GE(c.points.size(), 2u) << "no curve";
    const Point first = on_page(c, 1, k.rows, k.zigzag);
    const Point last = on_page(c, k.rows, k.rows, k.zigzag);
    EXPECT_NEAR(c.points.front().first, first.first, kTolerance);
    EXPECT_NEAR(c.points.front().second, first.second, kTolerance);
    EXPECT_NEAR(c.points.back().first, last.first, kTolerance);
    EXPECT_NEAR(c.points.back().second, last.second, kTolerance);
    if (!k.zigzag) continue;
    ASSERT_EQ(c.points.size(), static_cast<size_t>(k.rows));
    for (int i = 1; i <= k.rows; ++i) {
      const Point want = on_page(c, i, k.rows, k.zigzag);
      const Point got = c.points[static_cast<size_t>(i - 1)];
      EXPECT_NEAR(got.first, want.first, kTolerance) << "row " << i;
      EXPECT_NEAR(got.second, want.second, kTolerance) << "row " << i;
    }
  }
}

}  // namespace
