// The plot driver through the recording back end: which curves are drawn, how, and
// what the user is told when a curve is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sstream>

#include "plot_fixture.h"

namespace {

namespace ft = data::fittype;

size_t count_of(const std::string& text, std::string_view what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// The curve lines drawn after the axes: PLINEs whose line type carries colour 15.
std::vector<RecordedLine> curve_lines(const PlotFixture& f) {
  std::vector<RecordedLine> out;
  for (const RecordedLine& l : f.plines())
    if (l.ltyp / 100 == 15 || l.isym / 100 == 15) out.push_back(l);
  return out;
}

TEST(Doplot, ConnectedCurvesAreDrawnInColourAfterTheAxes) {
  PlotFixture f;
  f.column(1, 1, {3, 1, 2});
  f.column(1, 2, {30, 10, 20});
  f.only_curve(1, 1, 1, 1, 2, ft::Connect);
  f.curve(2, 1, 1, 1, 2, ft::ConnectUnsorted);
  f.params.ISYMB[1] = 4;
  f.plot();
  ASSERT_EQ(f.record.front(), "PCPLON 27");
  EXPECT_EQ(f.record.back(), "PLTEND");
  std::vector<RecordedLine> curves = curve_lines(f);
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0].ltyp, 1501);
  EXPECT_EQ(curves[0].isym, 0);
  EXPECT_EQ(curves[0].points, (std::vector<std::pair<float, float>>{{1, 10}, {2, 20}, {3, 30}}));
  EXPECT_EQ(curves[1].isym, 1504);
  EXPECT_EQ(curves[1].points, (std::vector<std::pair<float, float>>{{3, 30}, {1, 10}, {2, 20}}));
}

TEST(Doplot, EveryCurveSkippedNeverBeginsTheDevice) {
  PlotFixture f("<Enter>");
  f.only_curve(1, 1, 1, 1, 2, ft::Connect);  // table 1 is empty
  f.curve(2, 1, 7, 1, 2, ft::Connect);        // column 7: skipped without a message
  f.plot();
  EXPECT_TRUE(f.record.empty());
  EXPECT_TRUE(f.on_screen(" ***** ERROR - No fits were requested or there was"));
  EXPECT_TRUE(f.on_screen("               no data in the specified table(s)."));
  EXPECT_TRUE(f.display.frontend.finished());
}

TEST(Doplot, FitType1IsRefusedOnLogAxesEvenOnAnUnusedCurve) {
  PlotFixture f("<Enter>");
  f.column(1, 1, {1, 2});
  f.column(1, 2, {1, 2});
  f.params.XTYPE = "LOG";
  f.params.IFTYP[9] = ft::LogLog;  // curve 10 has no tables
  f.plot();
  EXPECT_TRUE(f.record.empty());
  EXPECT_TRUE(f.on_screen(" ***** ERROR - Cannot request fit type 1 when either axis is LOG"));
}

TEST(Doplot, ALaterCurveErrorLeavesTheEarlierCurvesDrawnAndThePlotUnfinished) {
  PlotFixture f("x");
  f.params.YTYPE = "LOG";
  f.column(1, 1, {1, 2, 3});
  f.column(1, 2, {1, 10, 100});
  f.column(2, 1, {1, 2, 3});
  f.column(2, 2, {1, -1, 100});
  f.only_curve(1, 1, 1, 1, 2, ft::Connect);
  f.curve(2, 1, 1, 1, 2, ft::Connect);
  f.curve(3, 2, 1, 2, 2, ft::Connect);
  f.plot();
  EXPECT_EQ(curve_lines(f).size(), 2u);
  EXPECT_EQ(curve_lines(f)[0].points[1], std::make_pair(2.0f, 1.0f));  // log10(10)
  EXPECT_EQ(f.record.back(), "TEXTMODE");
  EXPECT_TRUE(f.on_screen(" ***** ERROR - Y value in table  2 row  2 =  -1.0000E+00"));
  EXPECT_TRUE(f.on_screen(" Cannot be <= 0 or =1 for this type fit."));
  EXPECT_EQ(f.display.frontend.beeps(), 1);
}

struct RefusalCase {
  const char* name;
  int32_t tables = 4, cols = 6;
  int32_t tx, cx, ty, cy;
  const char* message;
};

// Each refused curve gets its message and the standard pause; the store is never read
// outside its capacity (reading there would throw).
TEST(Doplot, RefusedCurvesAreReportedBeforeAnythingIsRead) {
  const RefusalCase cases[] = {
      {"X table outside the store", 4, 6, 9, 1, 1, 2,
       " ***** ERROR - Curve  1 uses table  9, but the store holds tables 1 to  4."},
      {"negative Y table", 4, 6, 1, 1, -2, 2,
       " ***** ERROR - Curve  1 uses table -2, but the store holds tables 1 to  4."},
      {"X column beyond the store's columns", 4, 3, 1, 5, 1, 2,
       " ERROR - ITABLE= 1  ICOL= 5  MAX # COLS =  3"},
      {"Y column beyond the store's columns", 4, 3, 1, 1, 1, 6,
       " ERROR - ITABLE= 1  ICOL= 6  MAX # COLS =  3"},
      {"rows differ", 4, 6, 1, 1, 2, 1, " ***** ERROR - # rows in X data not equal Y data"},
  };
  for (const RefusalCase& c : cases) {
    PlotFixture f("<Enter>");
    f.store.obtain(c.tables, 60, c.cols);
    f.column(1, 1, {1, 2, 3});
    f.column(1, 2, {1, 2, 3});
    f.column(2, 1, {1, 2});
    f.only_curve(1, c.tx, c.cx, c.ty, c.cy, ft::Connect);
    f.plot();
    EXPECT_TRUE(f.on_screen(c.message)) << c.name << "\n" << f.screen_text();
    EXPECT_TRUE(f.record.empty()) << c.name;
    EXPECT_TRUE(f.display.frontend.finished()) << c.name;
  }
}

TEST(Doplot, FitUsesAtMostOneDegreeBelowThePointCount) {
  PlotFixture f;
  f.column(1, 1, {0, 1, 2});
  f.column(1, 2, {1, 2, 5});  // y = 1 + x^2
  f.only_curve(1, 1, 1, 1, 2, ft::Polynomial);
  f.params.IFDEG[0] = 5;
  f.plot();
  EXPECT_EQ(f.params.IFDEG[0], 5);
  ASSERT_TRUE(f.state.fits[0].usable());
  EXPECT_EQ(f.state.fits[0].NDEG, 2);
  std::vector<RecordedLine> curves = curve_lines(f);
  ASSERT_EQ(curves.size(), 1u);
  ASSERT_EQ(curves[0].points.size(), 50u);
  for (auto [x, y] : curves[0].points) EXPECT_NEAR(y, 1.0f + x * x, 1e-4f) << x;
  EXPECT_FLOAT_EQ(curves[0].points.front().first, 0.0f);
  EXPECT_FLOAT_EQ(curves[0].points.back().first, 2.0f);
}

TEST(Doplot, FitCurveRunsOverTheAxisOnlyWhileMarkersShowAllData) {
  PlotFixture f;
  f.column(1, 1, {0, 5, 10, 15, 20});
  f.column(1, 2, {0, 1, 2, 3, 4});
  f.only_curve(1, 1, 1, 1, 2, ft::Polynomial);
  f.params.ISYMB[0] = 2;
  f.plot();
  std::vector<RecordedLine> curves = curve_lines(f);
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0].ltyp, 1501);
  EXPECT_FLOAT_EQ(curves[0].points.front().first, 0.0f);
  EXPECT_NEAR(curves[0].points.back().first, 10.0f, 1e-5f);
  EXPECT_EQ(curves[1].ltyp, 0);
  EXPECT_EQ(curves[1].isym, 1502);
  EXPECT_EQ(curves[1].points.size(), 5u);
  EXPECT_EQ(curves[1].points.back(), std::make_pair(20.0f, 4.0f));
}

// A fit that fails draws no fitted curve and says so after the plot; the data markers
// are still drawn.
TEST(Doplot, FailedFitDrawsNoCurveAndIsReportedAfterThePlot) {
  PlotFixture f("x");
  f.column(1, 1, {0, 1, 2, 3});
  f.column(1, 2, {1, 2, 5, 10});
  f.only_curve(1, 1, 1, 1, 2, ft::Polynomial);
  f.params.IFDEG[0] = 10;
  f.params.ISYMB[0] = 1;
  f.plot();
  std::vector<RecordedLine> curves = curve_lines(f);
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0].ltyp, 0);
  EXPECT_EQ(f.record.back(), "PLTEND");
  EXPECT_FALSE(f.state.fits[0].usable());
  EXPECT_TRUE(f.on_screen(
      " ***** ERROR - Curve  1: a fit of degree 10 needs over 10 constants. (status 10)"));
  EXPECT_TRUE(f.on_screen("               No fitted curve was drawn for it."));
  EXPECT_TRUE(f.on_screen(" Hit any key..."));
}

TEST(Doplot, SingularFitOfEqualXIsReportedNotDrawn) {
  PlotFixture f("x");
  f.column(1, 1, {2, 2, 2});
  f.column(1, 2, {1, 2, 3});
  f.only_curve(1, 1, 1, 1, 2, ft::Polynomial);
  f.plot();
  EXPECT_TRUE(curve_lines(f).empty());
  EXPECT_TRUE(f.on_screen(" ***** ERROR - Curve  1: the fit equations are singular. (status 1)"));
}

TEST(Doplot, SplineThroughThePoints) {
  PlotFixture f;
  f.column(1, 1, {2, 0, 1});
  f.column(1, 2, {0, 0, 1});
  f.only_curve(1, 1, 1, 1, 2, ft::Spline);
  f.plot();
  std::vector<RecordedLine> curves = curve_lines(f);
  ASSERT_EQ(curves.size(), 1u);
  ASSERT_EQ(curves[0].points.size(), 50u);
  for (auto [x, y] : curves[0].points) {
    EXPECT_TRUE(std::isfinite(y));
    EXPECT_GE(y, 0.0f);
    EXPECT_LE(y, 1.0f);
  }
}

TEST(Doplot, SplineRefusals) {
  {
    PlotFixture f("<Enter>");
    f.column(1, 1, {1, 1, 1});
    f.column(1, 2, {1, 2, 3});
    f.only_curve(1, 1, 1, 1, 2, ft::Spline);
    f.plot();
    EXPECT_TRUE(f.on_screen(" ***** ERROR - cannot have more than one Y value"));
    EXPECT_TRUE(f.on_screen(" for the same X value.  Problem for data item    1 in"));
    EXPECT_TRUE(f.on_screen(" X=  1.0000E+00  Y=  1.0000E+00"));
    EXPECT_TRUE(f.record.empty());
  }
  {
    PlotFixture f("x");
    f.column(1, 1, {1, 2, 3});
    f.column(1, 2, {4, 4, 4});
    f.only_curve(1, 1, 1, 1, 2, ft::Spline);
    f.plot();
    EXPECT_TRUE(f.on_screen(" There is no variation in one of the variables."));
    EXPECT_TRUE(f.on_screen(" Hit any key..."));
    EXPECT_TRUE(f.record.empty());
  }
}

TEST(Doplot, LogLogFitBeyondTenToThe35IsRefused) {
  PlotFixture f("<Enter>");
  f.column(1, 1, {1.0E36f, 2.0E36f, 3.0E36f});
  f.column(1, 2, {1.0E36f, 2.0E36f, 3.0E36f});
  f.only_curve(1, 1, 1, 1, 2, ft::LogLog);
  f.params.XAXIS[0].AXMAX = 1.0E38f;
  f.plot();
  EXPECT_TRUE(f.on_screen(" ***** ERROR - Table #  1  Col #  2  During"));
  EXPECT_TRUE(f.on_screen("  but the value is too large."));
}

TEST(Doplot, LogLogFitIsDrawnOnLinearAxes) {
  PlotFixture f;
  f.column(1, 1, {1, 2, 4, 8});
  f.column(1, 2, {1, 4, 16, 64});  // y = x^2
  f.only_curve(1, 1, 1, 1, 2, ft::LogLog);
  f.plot();
  std::vector<RecordedLine> curves = curve_lines(f);
  ASSERT_EQ(curves.size(), 1u);
  for (auto [x, y] : curves[0].points) EXPECT_NEAR(y, x * x, 1e-3f * x * x);
  EXPECT_NEAR(curves[0].points.back().first, 8.0f, 1e-4f);
}

TEST(Doplot, EqualLimitsAreReportedOnceAndPlottedAsZeroToTen) {
  PlotFixture f("<Enter>");
  f.column(1, 1, {1, 2});
  f.column(1, 2, {1, 2});
  f.only_curve(1, 1, 1, 1, 2, ft::Connect);
  f.params.XMN = f.params.XMX = 5.0f;
  f.plot();
  EXPECT_EQ(count_of(f.screen_text(), "Xmin cannot equal Xmax"), 1u);
  EXPECT_TRUE(f.on_screen(" Xmin=  5.0000E+00  Xmax=  5.0000E+00"));
  EXPECT_FLOAT_EQ(f.lib.XMIN, 0.0f);
  EXPECT_FLOAT_EQ(f.lib.XMAX, 10.0f);
  EXPECT_FLOAT_EQ(f.params.XMN, 5.0f);  // the user's limits are kept
  EXPECT_EQ(f.record.back(), "PLTEND");
}

TEST(Doplot, CurveOnAdditionalAxesIsDrawnInTheirWindowAndTheMainAxesComeBack) {
  PlotFixture f;
  f.column(1, 1, {100, 200});
  f.column(1, 2, {1, 2});
  f.only_curve(1, 1, 1, 1, 2, ft::Connect);
  f.params.IXAX[0] = 2;
  f.params.XAXIS[1].AXMIN = 100.0f;
  f.params.XAXIS[1].AXMAX = 300.0f;
  f.params.XAXIS[1].AXLBL = "Second";
  f.plot();
  bool second_axis_label = false;
  for (const RecordedText& t : f.texts())
    if (t.text == "Second") second_axis_label = true;
  EXPECT_TRUE(second_axis_label);
  EXPECT_EQ(curve_lines(f).size(), 1u);
  EXPECT_FLOAT_EQ(f.lib.XMIN, 0.0f);
  EXPECT_FLOAT_EQ(f.lib.XMAX, 10.0f);
}

TEST(Doplot, TitlesAreCentredAboveTheGrid) {
  PlotFixture f;
  f.column(1, 1, {1, 2});
  f.column(1, 2, {1, 2});
  f.only_curve(1, 1, 1, 1, 2, ft::Connect);
  f.params.TITLE1 = "Pump test";
  f.plot();
  EXPECT_TRUE(f.recorded(
      "PTEXT 0.5,1.07 MODE 2 HEIGHT 0.125 ANGLE 0 JUST 22 NCHC 1460 COLOUR 14 \"Pump test\""));
}

TEST(Doplot, FitInformationShowsTheCoefficientsOfTheLastPlot) {
  PlotFixture f("<Enter>F{screen}<Enter><F10><Down><Enter><Enter><Esc>");
  f.column(1, 1, {0, 1, 2, 3});
  f.column(1, 2, {1, 3, 9, 19});  // y = 1 + 2x^2
  f.only_curve(1, 1, 1, 1, 2, ft::Polynomial);
  f.params.IFDEG[0] = 2;
  f.plot();
  f.record.clear();
  plot::DOPLOT(plot::Mode::FitInformation, device::dev::VGA, f.store, f.params, f.itemcl, f.lib,
               f.state);
  EXPECT_TRUE(f.record.empty());  // nothing is drawn in this mode
  std::string constants = f.display.out.str();
  EXPECT_NE(constants.find(" X TBL/COL: 1 1 Y TBL/COL: 1 2 Fit type 0  Degree 2"), std::string::npos);
  EXPECT_NE(constants.find("  3     2.00000000000000"), std::string::npos) << constants;
  // Curve 2 has no tables: the walk finds nothing and says so, then lists again.
  EXPECT_TRUE(f.on_screen(" SELECT CURVE FIT INFORMATION "));
  EXPECT_EQ(f.state.list_curve, 2);
  EXPECT_TRUE(f.display.frontend.finished());
}

// Degenerate limits and data never hand the device a coordinate that is not a number.
TEST(Doplot, DegenerateCasesGiveTheDeviceOnlyNumbers) {
  struct Case {
    const char* name;
    const char* keys;
    void (*set)(PlotFixture&);
  };
  const Case cases[] = {
      {"reversed logarithmic limits", "", [](PlotFixture& f) {
         f.params.XTYPE = "LOG";
         f.params.XMN = 2.0f;
         f.params.XMX = 0.0f;
         f.curve(1, 1, 1, 1, 2, ft::Polynomial);
       }},
      {"equal Y limits", "<Enter>", [](PlotFixture& f) { f.params.YMN = f.params.YMX = 1.0f; }},
      {"log/log fit on an axis ending below 0", "", [](PlotFixture& f) {
         f.curve(1, 1, 1, 1, 2, ft::LogLog);
         f.params.XAXIS[0].AXMAX = -5.0f;
       }},
      {"values near the largest real", "", [](PlotFixture& f) {
         f.column(1, 2, {3.0E38f, -3.0E38f, 3.0E38f});
         f.curve(1, 1, 1, 1, 2, ft::Polynomial);
         f.params.IFDEG[0] = 2;
       }},
      {"limits that are no numbers", "<Enter>", [](PlotFixture& f) {
         f.params.XMX = std::numeric_limits<float>::infinity();
       }},
  };
  for (const Case& c : cases) {
    PlotFixture f(c.keys);
    f.column(1, 1, {1, 2, 3});
    f.column(1, 2, {1, 4, 9});
    f.only_curve(1, 1, 1, 1, 2, ft::Connect);
    c.set(f);
    f.plot();
    EXPECT_EQ(f.record.back(), "PLTEND") << c.name;
    for (const std::string& l : f.record) {
      EXPECT_EQ(l.find("nan"), std::string::npos) << c.name << ": " << l;
      EXPECT_EQ(l.find("inf"), std::string::npos) << c.name << ": " << l;
    }
    EXPECT_TRUE(f.display.frontend.finished()) << c.name;
  }
}

// A plotter plot: the driver's questions come first (velocity, plotter model, pen map),
// then the device's; each curve is clipped to its grid. A pen plotter takes the window
// in plotter units (the HP7475A's P1/P2); the LaserJet III reads it in the user units of
// the scaling in force, so it gets the grid box in those units: HPSC = 32000 / 11.5
// for the page -1.5..11.5, times the grid 0..10.
TEST(Doplot, PlotterPlotAsksItsQuestionsAndClipsEachCurveInTheUnitsOfTheDevice) {
  struct Case {
    int32_t idev;
    std::string_view window;
  } cases[] = {
      {2604, "IW   1403.846,  1426.769,  9096.154,  6965.231;\r\n"},
      {2904, "IW      0.000,     0.000, 27826.086, 27826.086;\r\n"},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    std::string path = dir.file("curve.hpgl");
    PlotFixture f("<Enter>1<Enter><F10>" + path + "<Enter><Enter>L<Enter>x", /*recording=*/false);
    f.column(1, 1, {1, 2});
    f.column(1, 2, {1, 2});
    f.only_curve(1, 1, 1, 1, 2, ft::Connect);
    f.plot(c.idev);
    EXPECT_TRUE(f.display.frontend.finished()) << c.idev;
    std::string file = testing_support::read_file(path);
    EXPECT_NE(file.find("VS 38.0;\r\n"), std::string::npos) << c.idev;
    // The scaling in force when the window is sent.
    size_t clip = file.find("SC,  -4174.,  32000.,  -4174.,  32000.;\r\n" + std::string(c.window));
    ASSERT_NE(clip, std::string::npos) << c.idev;
    EXPECT_LT(clip, file.find("IW;\r\n", clip)) << c.idev;
    EXPECT_NE(file.find("SP0;\r\n", clip), std::string::npos) << c.idev;
  }
}

// The four numbers after `command` at or after `from` in a plotter file ("SC," or "IW ").
std::array<float, 4> four_numbers(const std::string& file, std::string_view command, size_t from) {
  size_t at = file.find(command, from);
  std::array<float, 4> v{};
  if (at == std::string::npos) return {NAN, NAN, NAN, NAN};
  std::istringstream in(file.substr(at + command.size(), file.find(';', at) - at - command.size()));
  char comma = 0;
  in >> v[0] >> comma >> v[1] >> comma >> v[2] >> comma >> v[3];
  return v;
}

// A curve on additional axes whose page extent is not the main one: the window goes out
// under the main scaling, and the axes' own scaling comes only after it. Both devices
// must put the window where the curve's grid lies on the sheet: the same fractions of
// P1..P2, which on the LaserJet are fractions of the user-unit corners of the scaling
// in force when the window is read.
TEST(Doplot, ClipWindowOfAdditionalAxesCoversTheirGridOnEveryPlotter) {
  for (int32_t idev : {2604, 2904}) {
    testing_support::TempDir dir;
    std::string path = dir.file("axes.hpgl");
    PlotFixture f("<Enter>1<Enter><F10>" + path + "<Enter><Enter>L<Enter>x", /*recording=*/false);
    f.column(1, 1, {100, 200});
    f.column(1, 2, {1, 2});
    f.only_curve(1, 1, 1, 1, 2, ft::Connect);
    f.params.IXAX[0] = 2;
    data::AxisRecord& X = f.params.XAXIS[1];
    X.AXMIN = 100.0f;
    X.AXMAX = 300.0f;
    X.AXPLO = -3.0f;
    X.AXPHI = 10.0f;
    X.AXGLO = 1.0f;
    X.AXGHI = 8.0f;
    f.plot(idev);
    std::string file = testing_support::read_file(path);
    size_t iw = file.find("IW ");
    ASSERT_NE(iw, std::string::npos) << idev;
    const std::array<float, 4> window = four_numbers(file, "IW ", iw);
    // P1x, P1y, P2x, P2y: the HP7475A's, or the user units the last "SC" put there.
    std::array<float, 4> corners = {250, 596, 10250, 7796};
    if (idev == 2904) {
      const std::array<float, 4> sc = four_numbers(file, "SC,", file.rfind("SC,", iw));
      corners = {sc[0], sc[2], sc[1], sc[3]};
    }
    auto fraction = [](float v, float lo, float hi) { return (v - lo) / (hi - lo); };
    const float tolerance = 1e-4f;  // the scaling is sent in whole user units
    EXPECT_NEAR(fraction(window[0], corners[0], corners[2]), 4.0f / 13.0f, tolerance) << idev;
    EXPECT_NEAR(fraction(window[2], corners[0], corners[2]), 11.0f / 13.0f, tolerance) << idev;
    EXPECT_NEAR(fraction(window[1], corners[1], corners[3]), 1.5f / 13.0f, tolerance) << idev;
    EXPECT_NEAR(fraction(window[3], corners[1], corners[3]), 11.5f / 13.0f, tolerance) << idev;
    // The curve itself is drawn under the axes' own scaling, sent after the window.
    EXPECT_NE(file.find("SC,", iw), std::string::npos) << idev;
  }
}

}  // namespace
