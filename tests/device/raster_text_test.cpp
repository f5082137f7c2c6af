// Screen text: justification, vertical text, the pull-back onto the raster, the 8 x 8 and
// small digit fonts, colours and XOR.
#include "device/raster.h"
#include "device_fixture.h"
#include "platform/font8x8.h"

using namespace device;

namespace {

PixelSet glyph8(uint8_t code, int x, int y) {
  PixelSet s;
  const platform::Glyph8& g = platform::glyph8x8(code);
  for (int r = 0; r < 8; ++r)
    for (int k = 0; k < 8; ++k)
      if (g[r] & (0x80 >> k)) s.insert({x + k, y + r});
  return s;
}

PixelSet small6(uint8_t code, int x, int y) {
  PixelSet s;
  if (const auto* g = small_glyph(code))
    for (int r = 0; r < 6; ++r)
      for (int k = 0; k < 8; ++k)
        if ((*g)[r] & (0x80 >> k)) s.insert({x + k, y + r});
  return s;
}

// The 8 x 8 pixels of `text` from (x, y), horizontal or stacked downwards.
PixelSet text8(std::string_view text, int x, int y, bool vertical = false) {
  PixelSet s;
  for (char c : text) {
    PixelSet g = glyph8(static_cast<uint8_t>(c), x, y);
    s.insert(g.begin(), g.end());
    (vertical ? y : x) += 8;
  }
  return s;
}

constexpr int32_t kLength = -999;  // count = the text's length

// Text at pixel (x, y) (MODE 5).
void at_pixel(ScreenPlot& plot, int x, int y, int32_t just, std::string_view text, float height = 0.2f,
              float angle = 0.0f, int32_t nchc = kLength) {
  if (nchc == kLength) nchc = static_cast<int32_t>(text.size());
  PTEXT(plot.lib, static_cast<float>(x), static_cast<float>(y), 5, height, angle, just, text, nchc);
}

struct JustCase {
  int32_t just;
  bool vertical;
  int x, y;  // expected start of the first cell for "ABCD" at (100, 100)
};

}  // namespace

TEST(RasterText, JustificationPlacesTheFirstCell) {
  const JustCase cases[] = {
      {11, false, 100, 92}, {12, false, 100, 96}, {13, false, 100, 100}, {10, false, 100, 100},
      {22, false, 84, 96},  // 16 left and 4 up, as the label example says
      {33, false, 68, 100}, {31, false, 68, 92},
      {11, true, 100, 100}, {22, true, 96, 84}, {33, true, 92, 68}, {13, true, 92, 100},
  };
  for (const JustCase& c : cases) {
    ScreenPlot plot;
    at_pixel(plot, 100, 100, c.just, "ABCD", 0.2f, c.vertical ? 90.0f : 0.0f);
    EXPECT_EQ(plot.lit(), text8("ABCD", c.x, c.y, c.vertical))
        << "JUST " << c.just << (c.vertical ? " vertical" : "");
  }
}

TEST(RasterText, StartCellIsPulledBackOntoTheRaster) {
  ScreenPlot low;
  at_pixel(low, -50, -50, 11, "XY");
  EXPECT_EQ(low.lit(), text8("XY", 0, 0));

  ScreenPlot high;
  at_pixel(high, 5000, 5000, 13, "XY");  // only the start cell is pulled back
  PixelSet on_raster;
  for (Pixel p : text8("XY", high.lib.NX - 8, high.lib.NY - 8))
    if (p.first < 640) on_raster.insert(p);  // the rest is clipped at the right edge
  EXPECT_EQ(high.lit(), on_raster);
}

TEST(RasterText, SmallDigitFontDrawsNumbersAndLeavesCellsOfOtherCharactersEmpty) {
  ScreenPlot plot;
  at_pixel(plot, 100, 100, 11, "1.5E+03 2e-09 x", -1.0f);  // JUST 11: one 6-pixel cell up
  PixelSet expected;
  int x = 100;
  for (char c : std::string("1.5E+03 2e-09 x")) {
    PixelSet g = small6(static_cast<uint8_t>(c), x, 94);
    expected.insert(g.begin(), g.end());
    x += 6;
  }
  EXPECT_EQ(plot.lit(), expected);
  EXPECT_TRUE(small6('x', 0, 0).empty());
  EXPECT_TRUE(small6('+', 0, 0).empty());
  // The exponent letters, so an axis number in exponent form reads on the screen.
  EXPECT_EQ(small6('e', 0, 0), picture(0, 1, {".###.", "#...#", "#####", "#....", ".###."}));
  EXPECT_EQ(small6('E', 0, 0), picture(0, 0, {"#####", "#....", "####.", "#....", "#....", "#####"}));
  EXPECT_EQ(small6('-', 0, 0), picture(0, 3, {"#####"}));
  EXPECT_EQ(small6('1', 0, 0), picture(0, 0, {"..#..", ".##..", "..#..", "..#..", "..#..", ".###."}));
}

TEST(RasterText, TrailingBlanksAndCountsDecideWhatIsDrawn) {
  ScreenPlot ab;
  at_pixel(ab, 50, 50, 13, "AB   ", 0.2f, 0.0f, 5);
  EXPECT_EQ(ab.lit(), text8("AB", 50, 50));

  ScreenPlot cut;
  at_pixel(cut, 50, 50, 13, "ABCDEF", 0.2f, 0.0f, 203);  // count 3 in colour 2
  EXPECT_EQ(cut.lit(), text8("ABC", 50, 50));
  auto [ax, ay] = *text8("A", 50, 50).begin();
  EXPECT_EQ(cut.raster().get(ax, ay), 2);

  ScreenPlot nothing;
  at_pixel(nothing, 50, 50, 13, "    ", 0.2f, 0.0f, 4);
  at_pixel(nothing, 50, 50, 13, std::string_view("\0\0", 2), 0.2f, 0.0f, 2);
  at_pixel(nothing, 50, 50, 13, "ABC", 0.2f, 0.0f, 0);
  at_pixel(nothing, 50, 50, 13, "ABC", 0.2f, 0.0f, 100);  // count 0 in colour 1
  EXPECT_TRUE(nothing.lit().empty());
}

TEST(RasterText, ColoursOnColourAndMonoScreens) {
  ScreenPlot vga;
  at_pixel(vga, 10, 10, 13, "\xDB", 0.2f, 0.0f, 1201);  // full block in colour 12
  EXPECT_EQ(vga.lit().size(), 64u);
  EXPECT_EQ(vga.raster().get(10, 10), 12);
  at_pixel(vga, 30, 10, 13, "\xDB", 0.2f, 0.0f, 1);  // default text colour COLR(2)
  EXPECT_EQ(vga.raster().get(30, 10), vga.lib.COLR(2));

  ScreenPlot cga(dev::CGA, platform::hardware_for("cga"));
  at_pixel(cga, 10, 10, 13, "\xDB", 0.2f, 0.0f, 1201);
  EXPECT_EQ(cga.raster().get(10, 10), 1);
}

TEST(RasterText, XorTextDrawnTwiceLeavesThePlot) {
  for (int32_t idev : {dev::VGA, dev::HERCULES}) {
    ScreenPlot plot(idev, platform::hardware_for(idev == dev::VGA ? "vga" : "mono"));
    for (int x = 40; x < 80; ++x) plot.raster().set(x, 44, 1);
    PixelSet before = plot.lit();
    at_pixel(plot, 40, 40, 13, "XOR me", 0.2f, 0.0f, -6);
    EXPECT_NE(plot.lit(), before);
    at_pixel(plot, 40, 40, 13, "XOR me", 0.2f, 0.0f, -6);
    EXPECT_EQ(plot.lit(), before) << "IDEV " << idev;
  }
}

TEST(RasterText, PositionUnits) {
  // MODE 4: fractions of the drawing area; MODE 3: page units; MODE 2: window fractions.
  ScreenPlot plot;
  plot.lib.PXR = 2.0f;  // page 0..2 x 0..1, grid its left half
  plot.lib.GXR = 1.0f;
  PTEXT(plot.lib, 0.5f, 0.5f, 4, 0.2f, 0.0f, 13, "A", 1);
  EXPECT_EQ(plot.lit(), text8("A", 320, 240));
  ScreenPlot page;
  page.lib.PXR = 2.0f;
  page.lib.GXR = 1.0f;
  PTEXT(page.lib, 1.5f, 0.25f, 3, 0.2f, 0.0f, 13, "A", 1);
  EXPECT_EQ(page.lit(), text8("A", 480, 360));
  ScreenPlot window;
  window.lib.PXR = 2.0f;
  window.lib.GXR = 1.0f;
  PTEXT(window.lib, 0.5f, 0.5f, 2, 0.2f, 0.0f, 13, "A", 1);
  EXPECT_EQ(window.lit(), text8("A", 160, 240));
}
