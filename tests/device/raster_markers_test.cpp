// The five screen markers pixel by pixel, their colours, XOR and the on-raster rule.
#include "device/raster.h"
#include "device_fixture.h"

using namespace device;

namespace {

// One marker to draw: the symbol code and the exact set of pixels it should light.
struct MarkerCase {
  int32_t isym;
  PixelSet expected;  // centred on (20, 20), SYMFAC 1
};

// The plus is 9 pixels wide and 7 tall, with its top-left corner at (16, 17), so it is centred on
// (20, 20). That gives 9 + 6 = 15 lit pixels, the count checked in the on-raster test.
const PixelSet kPlus = picture(16, 17, {"....#....",
                                        "....#....",
                                        "....#....",
                                        "#########",
                                        "....#....",
                                        "....#....",
                                        "....#...."});
// A 9 x 9 outline whose top-left corner is at (16, 16); its left tip is the pixel (16, 20).
const PixelSet kDiamond = picture(16, 16, {"....#....",
                                           "...#.#...",
                                           "..#...#..",
                                           ".#.....#.",
                                           "#.......#",
                                           ".#.....#.",
                                           "..#...#..",
                                           "...#.#...",
                                           "....#...."});

}  // namespace

// A fresh plot for each case keeps each shape's pixels apart from the others. Code 7 shows that a
// code past 5 draws a plus. Code 1205 shows that the part below 100 picks the shape.
TEST(RasterMarkers, FiveShapesAtSizeFactorOne) {
  const MarkerCase cases[] = {
      {1, kPlus},
      {2, picture(17, 18, {"...#...",
                           "...#...",
                           "..#.#..",
                           ".#...#.",
                           "#######"})},
      {3, picture(17, 17, {"#.....#",
                           ".#...#.",
                           "..#.#..",
                           "...#...",
                           "..#.#..",
                           ".#...#.",
                           "#.....#"})},
      {4, picture(17, 17, {"#######",
                           "#.....#",
                           "#.....#",
                           "#.....#",
                           "#.....#",
                           "#.....#",
                           "#######"})},
      {5, kDiamond},
      {7, kPlus},     // out of range: a plus
      {1205, kDiamond},  // diamond in colour 12
  };
  for (const MarkerCase& c : cases) {
    ScreenPlot plot;
    SYMBL(plot.lib, plot.X(20), plot.Y(20), c.isym);
    EXPECT_EQ(plot.lit(), c.expected) << "ISYM " << c.isym;
  }
}

// The pixel (16, 20) is the diamond's left tip. A code under 100 takes the default colour COLR(1).
// The CGA screen lights the same pixels but stores colour 1 where the VGA screen stores 12.
TEST(RasterMarkers, ColourFromTheHundredsLimitedOnMonoScreens) {
  ScreenPlot vga;
  SYMBL(vga.lib, vga.X(20), vga.Y(20), 1205);
  EXPECT_EQ(vga.raster().get(16, 20), 12);
  SYMBL(vga.lib, vga.X(50), vga.Y(50), 5);
  EXPECT_EQ(vga.raster().get(46, 50), vga.lib.COLR(1));

  ScreenPlot cga(dev::CGA, platform::hardware_for("cga"));
  SYMBL(cga.lib, cga.X(20), cga.Y(20), 1205);
  EXPECT_EQ(cga.lit(), kDiamond);
  EXPECT_EQ(cga.raster().get(16, 20), 1);
}

// SYMFAC 2 doubles the half-sizes from 4 and 3 to 8 and 6. At (40, 40) that gives x from 32 to 48
// and y from 34 to 46.
TEST(RasterMarkers, SizeFactorScalesTheShapes) {
  ScreenPlot plot;
  plot.lib.SYMFAC = 2.0f;
  SYMBL(plot.lib, plot.X(40), plot.Y(40), 1);
  PixelSet plus;
  for (int x = 32; x <= 48; ++x) plus.insert({x, 40});
  for (int y = 34; y <= 46; ++y) plus.insert({40, y});
  EXPECT_EQ(plot.lit(), plus);
}

// The box reaches 4 pixels to each side and 3 pixels up and down. A marker is dropped whole if any
// edge would leave the raster. At (4, 3) the box spans 0..8 by 0..6, so it just fits.
TEST(RasterMarkers, DrawnOnlyWhenTheWholeBoxLiesOnTheRaster) {
  ScreenPlot plot;
  SYMBL(plot.lib, plot.X(3), plot.Y(20), 4);    // x - 4 < 0
  SYMBL(plot.lib, plot.X(20), plot.Y(2), 4);    // y - 3 < 0
  SYMBL(plot.lib, plot.X(plot.lib.NX - 3), plot.Y(20), 4);
  SYMBL(plot.lib, plot.X(20), plot.Y(plot.lib.NY - 2), 4);
  EXPECT_TRUE(plot.lit().empty());
  SYMBL(plot.lib, plot.X(4), plot.Y(3), 1);  // just fits
  EXPECT_EQ(plot.lit().size(), 15u);
}

// Pixel (20, 20) lies on the plus, so the first draw clears it, while (22, 21) stays untouched.
// The second draw flips every pixel back.
TEST(RasterMarkers, NegativeCodeIsAnXorPlusThatASecondDrawErases) {
  ScreenPlot plot;
  plot.raster().set(20, 20, 1);
  plot.raster().set(22, 21, 1);
  PixelSet before = plot.lit();
  SYMBL(plot.lib, plot.X(20), plot.Y(20), -3);
  PixelSet once = plot.lit();
  EXPECT_TRUE(once.count({24, 20}) && once.count({20, 17})) << "drawn as a plus";
  SYMBL(plot.lib, plot.X(20), plot.Y(20), -3);
  EXPECT_EQ(plot.lit(), before);
}

// The last argument is the marker code. Code 3 is a 7 x 7 X of 13 pixels, and (97, 17) is a corner
// of the X at x = 100.
TEST(RasterMarkers, PlineMarksEveryPointAndTheFirstEvenWithoutPoints) {
  ScreenPlot plot;
  std::vector<float> xs = {plot.X(20), plot.X(60), plot.X(100)};
  std::vector<float> ys = {plot.Y(20), plot.Y(20), plot.Y(20)};
  PLINE(plot.lib, xs, ys, 0, 1, 1);  // N = 0: still the marker at the first point
  EXPECT_EQ(plot.lit(), kPlus);

  ScreenPlot one;
  PLINE(one.lib, xs, ys, 1, 1, 1);  // N = 1: the marker only
  EXPECT_EQ(one.lit(), kPlus);

  ScreenPlot three;
  PLINE(three.lib, xs, ys, 3, 0, 3);  // markers, no line
  PixelSet lit = three.lit();
  EXPECT_EQ(lit.size(), 3 * 13u);
  EXPECT_TRUE(lit.count({97, 17}) && lit.count({57, 23}) && lit.count({17, 17}));
}
