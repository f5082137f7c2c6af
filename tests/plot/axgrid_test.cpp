// AXGRID and the logarithmic axes, through the recording back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "plot_fixture.h"

namespace {

// Default page of the driver around a grid of `nx` by `ny` divisions.
void main_axes(PlotFixture& f, float nx, float ny, float xmin, float xmax, float ymin, float ymax) {
  begin_recorded_axes(f);
  plot::SETPAG(f.lib, -1.5f, nx + 1.5f, -1.5f, ny + 1.5f);
  plot::SETGRD(f.lib, 0.0f, nx, 0.0f, ny);
  plot::SETWIN(f.lib, xmin, xmax, ymin, ymax);
  plot::PCOLOR(f.lib, 10, 10, 2, 3, 14, 13, 12, 11, 9, 8);
  f.record.clear();
}

bool vertical_at(const RecordedLine& l, float x) {
  return l.points.size() == 2 && l.points[0].first == x && l.points[1].first == x;
}
bool horizontal_at(const RecordedLine& l, float y) {
  return l.points.size() == 2 && l.points[0].second == y && l.points[1].second == y;
}

std::vector<std::string> texts_with_just(const PlotFixture& f, int32_t just) {
  std::vector<std::string> out;
  for (const RecordedText& t : f.texts())
    if (t.just == just) out.push_back(t.text);
  return out;
}

TEST(Axgrid, FullFrameLeavesTheEndsToTheFrame) {
  PlotFixture f;
  main_axes(f, 5, 10, 0, 10, 0, 10);
  plot::AXGRID(f.lib, "Time", 40, "Speed", 40);
  std::set<float> grid_x;
  for (const RecordedLine& l : f.plines())
    if (l.ltyp == 202 && l.points[0].first == l.points[1].first) grid_x.insert(l.points[0].first);
  EXPECT_EQ(grid_x, (std::set<float>{2, 4, 6, 8}));
  EXPECT_EQ(texts_with_just(f, 23), (std::vector<std::string>{"0", "2", "4", "6", "8", "10"}));
  // The frame: both X lines in colour 5, both Y lines in colour 6.
  EXPECT_TRUE(f.recorded("PLINE 2 LTYP 1401 ISYM 0: 0,0 10,0"));
  EXPECT_TRUE(f.recorded("PLINE 2 LTYP 1401 ISYM 0: 0,10 10,10"));
  EXPECT_TRUE(f.recorded("PLINE 2 LTYP 1301 ISYM 0: 0,0 0,10"));
  EXPECT_TRUE(f.recorded("PLINE 2 LTYP 1301 ISYM 0: 10,0 10,10"));
  // Labels: X centred below, Y at 90 degrees left of the axis, in colours 9 and 10.
  std::vector<RecordedText> t = f.texts();
  auto label = [&](const char* s) {
    return *std::find_if(t.begin(), t.end(), [&](const RecordedText& r) { return r.text == s; });
  };
  EXPECT_EQ(label("Time").just, 22);
  EXPECT_EQ(label("Time").colour, 9);
  EXPECT_FLOAT_EQ(label("Time").x, 5.0f);
  EXPECT_EQ(label("Speed").angle, 90.0f);
  EXPECT_EQ(label("Speed").colour, 8);
}

TEST(Axgrid, NegativeCodeGivesMajorTicksBelowTheAxis) {
  PlotFixture f;
  main_axes(f, 5, 10, 0, 10, 0, 10);
  plot::AXGRID(f.lib, "X", -40, "Y", 40);
  float UY = 10.0f * 13.0f * 0.01f / 10.0f;
  int ticks = 0;
  for (const RecordedLine& l : f.plines()) {
    EXPECT_NE(l.ltyp, 202) << "no X grid lines";
    if (l.ltyp == 1401 && vertical_at(l, l.points[0].first)) {
      EXPECT_FLOAT_EQ(l.points[0].second, 0.0f);
      EXPECT_FLOAT_EQ(l.points[1].second, -1.25f * UY);
      ++ticks;
    }
  }
  EXPECT_EQ(ticks, 4);  // 2, 4, 6, 8: the frame still covers the ends
}

TEST(Axgrid, DoxhDrawsNoYAxisButTheXGrid) {
  PlotFixture f;
  main_axes(f, 5, 10, 0, 10, 0, 10);
  plot::AXGRID(f.lib, "X", 40, "DOXH", 40);
  bool x_grid = false, y_axis_line = false, y_numbers = false;
  for (const RecordedLine& l : f.plines()) {
    if (l.ltyp == 202) x_grid = true;
    if (l.ltyp == 1301) y_axis_line = true;
  }
  for (const RecordedText& t : f.texts())
    if (t.just == 32 || t.text == "DOXH") y_numbers = true;
  EXPECT_TRUE(x_grid);
  EXPECT_FALSE(y_axis_line);
  EXPECT_FALSE(y_numbers);
}

TEST(Axgrid, LeadingLessThanMovesTheYLabelTwiceAsFar) {
  PlotFixture f;
  main_axes(f, 10, 10, 0, 10, 0, 10);
  plot::AXGRID(f.lib, "X", 40, "<Pressure", 40);
  float UX = 10.0f * 13.0f * 0.01f / 10.0f;
  bool found = false;
  for (const RecordedText& t : f.texts()) {
    if (t.text != "Pressure") continue;
    found = true;
    EXPECT_FLOAT_EQ(t.x, -2.0f * 7.0f * UX);
    EXPECT_EQ(t.nchc, 839);
  }
  EXPECT_TRUE(found);
}

// Whole numbers on an axis are written in full while they fit the 20 characters of an
// axis number, with no more significant digits than a table keeps; one character more
// gives the exponent form.
TEST(Axgrid, LongWholeNumbersAreWrittenInFullUpToTwentyCharacters) {
  struct Case {
    float ymin, ymax;
    const char* end_number;  // the number at YMAX (or at YMIN for a negative axis)
    bool at_top;
  } cases[] = {
      {0.0f, 1.0E19f, "10000000000000000000", true},   // 20 digits
      {-1.0E18f, 0.0f, "-1000000000000000000", false},  // 19 digits and the sign
      {-1.0E19f, 0.0f, "-1e19", false},                 // 21 characters
      {0.0f, 1.0E20f, "1e20", true},
  };
  for (const Case& c : cases) {
    PlotFixture f;
    main_axes(f, 10, 10, 0, 10, c.ymin, c.ymax);
    plot::AXGRID(f.lib, "X", 40, "Y", 40);
    std::vector<std::string> numbers = texts_with_just(f, 32);
    ASSERT_FALSE(numbers.empty()) << c.end_number;
    EXPECT_EQ(c.at_top ? numbers.back() : numbers.front(), c.end_number);
    for (const std::string& n : numbers) {
      EXPECT_LE(n.size(), 20u) << n;
      // Digits beyond the seventh significant one are zeros.
      size_t first = n.find_first_not_of("-0");
      if (n.find('e') == std::string::npos && first != std::string::npos && n.size() > first + 7) {
        EXPECT_EQ(n.find_first_not_of('0', first + 7), std::string::npos) << n;
      }
    }
  }
}

TEST(Axgrid, VoidSplitsTheGridLinesAndIsUsedOnce) {
  PlotFixture f;
  main_axes(f, 10, 10, 0, 10, 0, 10);
  plot::SETVOD(f.lib, 0.55f, 0.95f, 0.55f, 0.95f, 501);
  f.record.clear();
  plot::AXGRID(f.lib, "X", 40, "Y", 40);
  EXPECT_FALSE(f.lib.VOIDON);
  // The line at x = 7 is cut around the void (5.5 .. 9.5 in Y); x = 5 is clear of it.
  EXPECT_TRUE(f.recorded("PLINE 2 LTYP 202 ISYM 0: 7,0 7,5.5"));
  EXPECT_TRUE(f.recorded("PLINE 2 LTYP 202 ISYM 0: 7,9.5 7,10"));
  EXPECT_TRUE(f.recorded("PLINE 2 LTYP 202 ISYM 0: 5,0 5,10"));
  EXPECT_TRUE(f.recorded("PLINE 2 LTYP 501 ISYM 0: 5.5,5.5 5.5,9.5"));
  f.record.clear();
  plot::AXGRID(f.lib, "X", 40, "Y", 40);
  EXPECT_TRUE(f.recorded("PLINE 2 LTYP 202 ISYM 0: 7,0 7,10"));
}

TEST(Axgrid, FineGridLinesCrossTheGrid) {
  PlotFixture f;
  main_axes(f, 5, 5, 0, 10, 0, 10);
  plot::SETTIC(f.lib, 10, 0, true, false, 4, 4, -1, -1);
  f.record.clear();
  plot::AXGRID(f.lib, "X", 40, "Y", 40);
  // Ticks 1..9 at 1, 2, ...: the even ones lie on major positions (10 / 5 = step 2).
  EXPECT_TRUE(f.recorded("PLINE 2 LTYP 402 ISYM 0: 1,0 1,10"));
  EXPECT_TRUE(f.recorded("PLINE 2 LTYP 201 ISYM 0: 2,0 2,10"));
  for (const RecordedLine& l : f.plines()) EXPECT_FALSE(horizontal_at(l, 1.0f) && l.ltyp == 402);
}

TEST(Axgrid, MinorTicksOnBothSidesOfTheFullFrame) {
  PlotFixture f;
  main_axes(f, 10, 10, 0, 10, 0, 10);
  plot::SETTIC(f.lib, 20, 0, false, false, 4, 4, -1, -1);
  f.record.clear();
  plot::AXGRID(f.lib, "X", 40, "Y", 40);
  float UY = 10.0f * 13.0f * 0.01f / 10.0f;
  int bottom = 0, top = 0;
  for (const RecordedLine& l : f.plines()) {
    if (l.ltyp != 401) continue;
    if (l.points[0].second == 0.0f) {
      EXPECT_FLOAT_EQ(l.points[1].second, UY);  // 1 % of the page height, into the grid
      ++bottom;
    }
    if (l.points[1].second == 10.0f) ++top;
  }
  EXPECT_EQ(bottom, 19);
  EXPECT_EQ(top, 19);
}

TEST(Axgrid, PenPlotterQuitStopsAfterTheLineDrawn) {
  PlotFixture f;
  begin_recorded_axes(f, 2604);
  plot::SETPAG(f.lib, -1.5f, 11.5f, -1.5f, 11.5f);
  plot::SETGRD(f.lib, 0.0f, 10.0f, 0.0f, 10.0f);
  plot::SETWIN(f.lib, 0, 10, 0, 10);
  f.lib.hp.status = 0;  // the user answered the plotter's prompt with quit
  f.record.clear();
  plot::AXGRID(f.lib, "X", 40, "Y", 40);
  EXPECT_EQ(f.plines().size(), 1u);
}

TEST(Logaxis, ThreeDecadesWithStepTwo) {
  PlotFixture f;
  main_axes(f, 10, 10, 0, 3, 0, 10);
  plot::AXGRID(f.lib, "Frequency", 140, "Y", 40);
  std::set<float> decade_lines, in_decade;
  for (const RecordedLine& l : f.plines()) {
    if (!vertical_at(l, l.points[0].first)) continue;
    if (l.points[0].second != 0.0f || l.points[1].second != 10.0f) continue;
    if (l.ltyp == 1401) decade_lines.insert(l.points[0].first);
    if (l.ltyp == 202) in_decade.insert(l.points[0].first);
  }
  EXPECT_EQ(decade_lines, (std::set<float>{0, 1, 2, 3}));
  EXPECT_EQ(in_decade.size(), 27u);  // 1.5, 2, ... 9 in each of three decades
  std::vector<std::string> numbers, exponents;
  for (const RecordedText& t : f.texts()) {
    if (t.just == 22 && t.colour == 12) numbers.push_back(t.text);
    if (t.just == 11) exponents.push_back(t.text);
  }
  // "10" at the start, then 2, 4, 6, 8, 10 in each decade.
  EXPECT_EQ(numbers.front(), "10");
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "2"), 3);
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "3"), 0);
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "10"), 4);
  EXPECT_EQ(exponents, (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(f.lines("PTEXT 1.5,").size(), 1u);  // the label in the middle of 0..3
}

TEST(Logaxis, ReversedLimitsShowTheWarningInPlaceOfTheLabel) {
  PlotFixture f;
  main_axes(f, 10, 10, 2, 0, 0, 10);
  plot::AXGRID(f.lib, "Frequency", 140, "Y", 40);
  bool warning = false;
  for (const RecordedText& t : f.texts()) {
    EXPECT_NE(t.text, "Frequency");
    if (t.text == "!!MIN & MAX AXIS VALUES REVERSED!!") warning = true;
  }
  EXPECT_TRUE(warning);
}

TEST(Logaxis, YAxisNumbersStandLeftOfTheAxis) {
  PlotFixture f;
  main_axes(f, 10, 10, 0, 10, -1, 1);
  plot::AXGRID(f.lib, "X", 40, "Level", 140);
  std::set<float> decade_lines;
  for (const RecordedLine& l : f.plines())
    if (l.ltyp == 1301 && horizontal_at(l, l.points[0].second) && l.points[0].first == 0.0f &&
        l.points[1].first == 10.0f)
      decade_lines.insert(l.points[0].second);
  EXPECT_EQ(decade_lines, (std::set<float>{-1, 0, 1}));
  for (const RecordedText& t : f.texts())
    if (t.colour == 11) {
      EXPECT_LT(t.x, 0.0f) << t.text;
    }
}

}  // namespace
