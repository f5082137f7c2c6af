// The scaling setters.
#include <gtest/gtest.h>

#include <array>

#include "plot_fixture.h"

namespace {

// SETWIN shows the error in text mode (TEXTMODE) and the scripted Enter answers it. It then resets
// X to 0..10 and returns to the plot (PLTRES). The valid Y limits are kept and not mentioned.
TEST(Scaling, EqualXLimitsAreReportedOnceAndReset) {
  PlotFixture f("<Enter>");
  begin_recorded_axes(f);
  plot::SETWIN(f.lib, 5, 5, 0, 1);
  EXPECT_FLOAT_EQ(f.lib.XMIN, 0.0f);
  EXPECT_FLOAT_EQ(f.lib.XMAX, 10.0f);
  EXPECT_FLOAT_EQ(f.lib.YMIN, 0.0f);
  EXPECT_FLOAT_EQ(f.lib.YMAX, 1.0f);
  EXPECT_EQ(f.record, (std::vector<std::string>{"TEXTMODE", "PLTRES"}));
  EXPECT_TRUE(f.on_screen(" ***** ERROR - Xmin cannot equal Xmax - values are:"));
  EXPECT_TRUE(f.on_screen(" Xmin=  5.0000E+00  Xmax=  5.0000E+00"));
  EXPECT_TRUE(f.on_screen(" Will reset to 0., 10. and continue.  Plot will probably not be as desired."));
  EXPECT_FALSE(f.on_screen("Ymin"));
}

// Both limits are finite floats, but their difference overflows. The Y pair is therefore reset to
// 0..10 under the "not a usable number" message.
TEST(Scaling, LimitsThatAreNoNumbersAreResetToo) {
  PlotFixture f("<Enter><Enter>");
  begin_recorded_axes(f);
  plot::SETWIN(f.lib, 0, 1, -3.0E38f, 3.0E38f);  // the range overflows
  EXPECT_FLOAT_EQ(f.lib.YMIN, 0.0f);
  EXPECT_FLOAT_EQ(f.lib.YMAX, 10.0f);
  EXPECT_TRUE(f.on_screen(" ***** ERROR - Ymin or Ymax is not a usable number - values are:"));
}

// -1 leaves a setting as it was, so NXTIC keeps 50 and TICCY keeps 2. A replaced colour keeps the
// sign of the old one: -3 becomes -12, and 4 becomes 6.
TEST(Scaling, SettickKeepsTheSignOfTheColoursItReplaces) {
  PlotFixture f;
  begin_recorded_axes(f);
  f.lib.COLR(3) = -3;
  f.lib.COLR(4) = 4;
  plot::SETTIC(f.lib, -1, 12, true, false, 7, -1, 12, 6);
  EXPECT_EQ(f.lib.NXTIC, 50);
  EXPECT_EQ(f.lib.NYTIC, 12);
  EXPECT_TRUE(f.lib.FINEX);
  EXPECT_FALSE(f.lib.FINEY);
  EXPECT_EQ(f.lib.TICCX, 7);
  EXPECT_EQ(f.lib.TICCY, 2);  // -1: unchanged (VGA default)
  EXPECT_EQ(f.lib.COLR(3), -12);
  EXPECT_EQ(f.lib.COLR(4), 6);
}

// Devices 20, 22 and 25 turn a number height of 0.1 into -1, while device 27 keeps 0.1. The label
// height 0.2 is kept on every device.
TEST(Scaling, SmallNumberHeightsBecomeTheSmallFontOnThePlainScreens) {
  struct Case {
    int32_t idev;
    float chnum;
  };
  for (Case c : {Case{20, -1.0f}, Case{22, -1.0f}, Case{25, -1.0f}, Case{27, 0.1f}}) {
    PlotFixture f;
    begin_recorded_axes(f, c.idev);
    plot::SETCHS(f.lib, 0.2f, 0.1f);
    EXPECT_FLOAT_EQ(f.lib.CHLAB, 0.2f) << c.idev;
    EXPECT_FLOAT_EQ(f.lib.CHNUM, c.chnum) << c.idev;
  }
}

// The hundreds digit picks the code and the rest is the value. The page is 13 wide and 20 tall and
// the grid is 10 each way, so 110 gives LABOX 10 * 10 / 20 = 5 and 205 gives NUMOY 5 * 10 / 13.
// Values of 1000 and 999 leave LABOX at 5, and code 0 with 1 gives 10 / 5 / 20 = 0.1.
TEST(Scaling, AxisOffsetCodes) {
  PlotFixture f;
  begin_recorded_axes(f);
  plot::SETPAG(f.lib, -1.5f, 11.5f, -2.0f, 18.0f);
  plot::SETGRD(f.lib, 0.0f, 10.0f, 0.0f, 10.0f);
  plot::SETAXO(f.lib, 308.0f, -307.0f);  // code 3: the remainder directly, sign kept
  EXPECT_FLOAT_EQ(f.lib.LABOX, 8.0f);
  EXPECT_FLOAT_EQ(f.lib.LABOY, -7.0f);
  plot::SETAXO(f.lib, 110.0f, 205.0f);  // code 1: label, code 2: numbers, in grid percent
  EXPECT_FLOAT_EQ(f.lib.LABOX, 10.0f * 10.0f / 20.0f);
  EXPECT_FLOAT_EQ(f.lib.NUMOY, 5.0f * 10.0f / 13.0f);
  plot::SETAXO(f.lib, 1000.0f, 999.0f);  // out of range: nothing changes
  EXPECT_FLOAT_EQ(f.lib.LABOX, 5.0f);
  plot::SETAXO(f.lib, 1.0f, 1.0f);  // code 0: a fifth of the grid per unit
  EXPECT_FLOAT_EQ(f.lib.LABOX, 10.0f / 5.0f / 20.0f);
}

// Zero arguments keep the current colours, so only slots 1, 4 and 10 change, to 3, 5 and 9.
TEST(Scaling, PcolorLeavesZerosAlone) {
  PlotFixture f;
  begin_recorded_axes(f);
  plot::PCOLOR(f.lib, 3, 0, 0, 5, 0, 0, 0, 0, 0, 9);
  EXPECT_EQ(f.lib.COLR.at0, (std::array<int32_t, 10>{3, 10, 2, 5, 14, 14, 14, 14, 14, 9}));
}

// With library level 400, below 501, PCOLOR refuses and colour 1 keeps 10. The scripted Enter
// answers the message.
TEST(Scaling, OldLibraryLevelIsRefused) {
  PlotFixture f("<Enter>");
  device::PLTBEG(f.lib, device::dev::VGA, 400);
  plot::PCOLOR(f.lib, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3);
  EXPECT_EQ(f.lib.COLR(1), 10);
  EXPECT_TRUE(f.on_screen(" *** ERROR - DRAWKIT must be >= 501 in PCOLOR."));
}

// STPMAP with 15 pens round-trips through GTPMAP, count included, and a count of 14 throws
// ProgramStop.
TEST(Scaling, PenMapTakesFifteenPens) {
  PlotFixture f;
  std::array<int32_t, 15> pens{};
  for (int i = 0; i < 15; ++i) pens[i] = 15 - i;
  plot::STPMAP(f.lib, 15, pens);
  std::array<int32_t, 15> back{};
  int32_t nk = 0;
  plot::GTPMAP(f.lib, nk, back);
  EXPECT_EQ(nk, 15);
  EXPECT_EQ(back, pens);
  EXPECT_THROW(plot::STPMAP(f.lib, 14, pens), screen::ProgramStop);
}

// The last SETVOD argument becomes LTVOID, and the fourth becomes VFY2.
TEST(Scaling, VoidIsArmedBySetvod) {
  PlotFixture f;
  plot::SETVOD(f.lib, 0.1f, 0.2f, 0.3f, 0.4f, 301);
  EXPECT_TRUE(f.lib.VOIDON);
  EXPECT_EQ(f.lib.LTVOID, 301);
  EXPECT_FLOAT_EQ(f.lib.VFY2, 0.4f);
}

}  // namespace
