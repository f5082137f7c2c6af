// Line stepping, styles, colours, XOR and the rejection rules of the screen back end.
#include <cmath>
#include <limits>

#include "device/raster.h"
#include "device_fixture.h"

using namespace device;

namespace {

PixelSet span_x(int x1, int x2, int y) {
  PixelSet s;
  for (int x = x1; x <= x2; ++x) s.insert({x, y});
  return s;
}
PixelSet span_y(int x, int y1, int y2) {
  PixelSet s;
  for (int y = y1; y <= y2; ++y) s.insert({x, y});
  return s;
}
PixelSet unite(std::initializer_list<PixelSet> parts) {
  PixelSet s;
  for (const PixelSet& p : parts) s.insert(p.begin(), p.end());
  return s;
}

struct StyleCase {
  const char* name;
  Pixel from, to;
  int32_t ltyp;
  PixelSet expected;
};

}  // namespace

TEST(RasterLines, StylesStepPixelsAlongTheMajorAxis) {
  const StyleCase cases[] = {
      {"dotted horizontal", {0, 0}, {20, 0}, 2,
       {{0, 0}, {1, 0}, {4, 0}, {5, 0}, {8, 0}, {9, 0}, {12, 0}, {13, 0}, {16, 0}, {17, 0}, {20, 0}}},
      // x-major: the first pixel is written twice and uses up the first 2-pixel dash.
      {"dotted x-major", {0, 0}, {20, 10}, 2,
       {{0, 0}, {3, 1}, {4, 2}, {7, 3}, {8, 4}, {11, 5}, {12, 6}, {15, 7}, {16, 8}, {19, 9}, {20, 10}}},
      {"dot-dash", {0, 0}, {30, 0}, 3,
       unite({span_x(0, 5, 0), span_x(8, 9, 0), span_x(12, 17, 0), span_x(20, 21, 0), span_x(24, 29, 0)})},
      {"short dash vertical", {0, 0}, {0, 20}, 4, unite({span_y(0, 0, 5), span_y(0, 8, 13), span_y(0, 16, 20)})},
      {"long dash", {0, 0}, {25, 0}, 5, unite({span_x(0, 9, 0), span_x(12, 21, 0), span_x(24, 25, 0)})},
      {"solid y-major", {0, 0}, {3, 9}, 1,
       {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}, {2, 7}, {2, 8}, {3, 9}}},
      {"solid y-major reversed", {3, 9}, {0, 0}, 1,
       {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}, {2, 7}, {2, 8}, {3, 9}}},
      {"45 degrees is x-major", {5, 5}, {0, 0}, 1, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {"style 0 from a colour code draws nothing", {0, 0}, {20, 0}, 200, {}},
      {"unknown style draws solid", {0, 0}, {3, 0}, 9, span_x(0, 3, 0)},
  };
  for (const StyleCase& c : cases) {
    ScreenPlot plot;
    plot.line({c.from, c.to}, c.ltyp);
    EXPECT_EQ(plot.lit(), c.expected) << c.name;
  }
}

TEST(RasterLines, SegmentsWithAnEndOffTheRasterAreDroppedWhole) {
  ScreenPlot plot;
  plot.line({{600, 10}, {plot.lib.NX + 1, 10}}, 1);  // one pixel beyond NX
  plot.line({{10, 0}, {10, -2}}, 1);                  // truncates to row -1: above the top
  plot.line({{50, 50}, {50, 50}}, 1);                 // both ends on one pixel
  EXPECT_TRUE(plot.lit().empty());
  // NX itself passes the range check on VGA (it lies just outside the visible raster).
  plot.line({{630, 10}, {plot.lib.NX, 10}}, 1);
  EXPECT_EQ(plot.lit(), span_x(630, 639, 10));
}

TEST(RasterLines, LineTypeCarriesColourAndStyle) {
  ScreenPlot plot;
  plot.line({{0, 5}, {10, 5}}, -3);  // solid, colour 3
  EXPECT_EQ(plot.raster().get(10, 5), 3);
  EXPECT_EQ(plot.lit(), span_x(0, 10, 5));

  plot.line({{0, 5}, {10, 5}}, 100);  // solid in the background colour: erases
  EXPECT_TRUE(plot.lit().empty());

  plot.line({{0, 7}, {15, 7}}, 304);  // short dashes in colour 3
  EXPECT_EQ(plot.lit(), unite({span_x(0, 5, 7), span_x(8, 13, 7)}));
  EXPECT_EQ(plot.raster().get(8, 7), 3);

  plot.line({{0, 9}, {5, 9}}, 1);  // plain code: the curve colour COLR(1)
  EXPECT_EQ(plot.raster().get(0, 9), plot.lib.COLR(1));
}

TEST(RasterLines, MonoScreensShowColoursAboveOneAsOne) {
  ScreenPlot plot(dev::CGA, platform::hardware_for("cga"));
  plot.line({{0, 5}, {10, 5}}, -3);
  EXPECT_EQ(plot.raster().get(5, 5), 1);
}

TEST(RasterLines, SixtyFourKilobyteEgaHasOnlyColours0145) {
  ScreenPlot plot(dev::EGA, platform::hardware_for("ega64"));
  plot.line({{0, 5}, {3, 5}}, -2);   // colour 2 has no memory plane: nothing shows
  plot.line({{0, 6}, {3, 6}}, -12);  // 12 keeps its 4
  plot.line({{0, 7}, {3, 7}}, -5);
  EXPECT_EQ(plot.lit(), unite({span_x(0, 3, 6), span_x(0, 3, 7)}));
  EXPECT_EQ(plot.raster().get(0, 6), 4);
  EXPECT_EQ(plot.raster().get(0, 7), 5);
}

TEST(RasterLines, NegativeCountDrawsInXorSoASecondDrawRestores) {
  ScreenPlot plot;
  for (int x = 0; x < 100; x += 3) plot.raster().set(x, 40 + x % 7, 9);  // a background
  PixelSet before = plot.lit();
  std::vector<Pixel> figure = {{2, 30}, {40, 45}, {42, 80}, {90, 81}, {10, 60}};
  plot.line(figure, 1, -1);
  EXPECT_NE(plot.lit(), before);
  plot.line(figure, 1, -1);
  EXPECT_EQ(plot.lit(), before);
}

TEST(RasterLines, HerculesPixelsAreBitsWithItsOwnXorRule) {
  DeviceFixture f("", platform::hardware_for("mono"));
  PLTBEG(f.lib, dev::HERCULES, kLibraryLevel);
  RasterTarget t = raster_target(f.lib);
  ASSERT_TRUE(t.hercules);
  RASPIX(t, 1, 1, 5, false);  // any non-zero colour sets the bit
  EXPECT_EQ(f.raster().get(1, 1), 1);
  RASPIX(t, 1, 1, 0, true);  // XOR clears a set bit, whatever the colour
  EXPECT_EQ(f.raster().get(1, 1), 0);
  RASPIX(t, 1, 1, 0, true);  // on a clear bit it writes normally: colour 0 keeps it clear
  EXPECT_EQ(f.raster().get(1, 1), 0);
  RASPIX(t, 1, 1, 1, true);
  EXPECT_EQ(f.raster().get(1, 1), 1);
  RASPIX(t, 1, 1, 0, false);
  EXPECT_EQ(f.raster().get(1, 1), 0);
}

TEST(RasterLines, PointsThatAreNotFiniteBreakTheLine) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ScreenPlot plot;
  std::vector<float> xs = {plot.X(10), nan, plot.X(30), plot.X(40), plot.X(50), plot.X(60)};
  std::vector<float> ys = {plot.Y(10), plot.Y(10), plot.Y(10), plot.Y(10), -inf, plot.Y(10)};
  PLINE(plot.lib, xs, ys, 6, 1, 0);
  EXPECT_EQ(plot.lit(), span_x(30, 40, 10));

  // A window that maps everything to infinity draws nothing at all.
  ScreenPlot degenerate;
  degenerate.lib.XMAX = degenerate.lib.XMIN;
  PLINE(degenerate.lib, xs, ys, 6, 1, 4);
  EXPECT_TRUE(degenerate.lit().empty());
}

TEST(RasterLines, ShortArraysEndTheLineInsteadOfBeingReadPastTheirEnd) {
  ScreenPlot plot;
  std::vector<float> xs = {plot.X(0), plot.X(10), plot.X(20)};
  std::vector<float> ys = {plot.Y(5), plot.Y(5)};
  PLINE(plot.lib, xs, ys, 50, 1, 0);
  EXPECT_EQ(plot.lit(), span_x(0, 10, 5));
}

TEST(RasterLines, StridesPickEveryIncthPoint) {
  ScreenPlot plot;
  plot.lib.INCX = 2;  // X values interleaved with junk
  std::vector<float> xs = {plot.X(0), 999.0f, plot.X(10)};
  std::vector<float> ys = {plot.Y(3), plot.Y(3)};
  PLINE(plot.lib, xs, ys, 2, 1, 0);
  EXPECT_EQ(plot.lit(), span_x(0, 10, 3));
}
