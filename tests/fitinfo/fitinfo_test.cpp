// The curve fit information screens, driven by key scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "data/params.h"
#include "data/store.h"
#include "fit/fit.h"
#include "fitinfo/fitinfo.h"
#include "screen/screen.h"
#include "support/test_support.h"

namespace {

// Screens printed by {screen}, split at the "----" lines.
std::vector<std::string> screens(const std::string& out) {
  // Collects each screen's text up to its "----" separator, so anything printed after the last
  // separator is never returned, and two separators in a row yield an empty screen.
  std::vector<std::string> all;
  std::istringstream in(out);
  std::string line, current;
  while (std::getline(in, line)) {
    if (line == "----") {
      all.push_back(current);
      current.clear();
    } else {
      // std::getline strips the newline, so it is put back to keep the screen's line breaks for
      // find and lines_of.
      current += line + "\n";
    }
  }
  return all;
}

std::vector<std::string> lines_of(const std::string& screen) {
  std::vector<std::string> out;
  std::istringstream in(screen);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

// Points on y = 1 + 2x + 3x^2, fitted with degree 2, in table 1 (X column 1, Y column 2).
struct ParabolaFixture {
  // Members are built in declaration order, so display must stay declared before toolkit and
  // scope, which take its video and frontend.
  explicit ParabolaFixture(std::string_view keys)
      : display(keys), toolkit(display.video, display.frontend), scope(toolkit) {
    screen::IOINIT(350);
    // GenerateRefusesColumnsOutsideTheStore relies on this store having 4 columns.
    store.obtain(3, 20, 4);
    data::TableWriter write = store.without_undo();
    // x = 0..4 gives y = 1, 6, 17, 34, 57: small integers exact in float, so the degree-2 fit
    // recovers 1, 2, 3 and every comparison error is zero.
    for (int i = 1; i <= 5; ++i) {
      float x = static_cast<float>(i - 1);
      px.push_back(x);
      py.push_back(1.0f + 2.0f * x + 3.0f * x * x);
      write.set_value(1, i, 1, px.back());
      write.set_value(1, i, 2, py.back());
    }
    // Table 1 is given its 5 rows and 2 columns only after the values are in.
    write.set_counts(1, 5, 2);
    fit::LsqWork work;
    fitted.fitted = true;
    // The fit is made here, outside FITINF, which only shows the NDEG, A and ISTAT written into
    // fitted; tests change these fields before run to show other cases.
    fit::LSQFIT(px, py, 5, 2, fitted.NDEG, fitted.A, fit::MAXC, work, fitted.ISTAT);
    curve = fitinfo::FitCurve{1, 1, 1, 1, 2, data::fittype::Polynomial, "LIN", "LIN"};
  }
  void run() { fitinfo::FITINF(curve, px, py, 5, fitted, stintp, store); }
  std::vector<std::string> shown() const { return screens(display.out.str()); }

  testing_support::ScriptedDisplay display;
  screen::Toolkit toolkit;
  screen::ToolkitScope scope;
  data::TableStore store;
  std::vector<float> px, py;
  fitinfo::CurveFit fitted;
  fit::StintpState stintp;
  fitinfo::FitCurve curve;
};

TEST(Fitinf, MenuShowsTheCurveAndItsChoices) {
  ParabolaFixture f("{screen}<F10>");
  f.run();
  // The script takes a snapshot at {screen} and leaves with F10, so screen 0 is the menu as first
  // drawn.
  std::string menu = f.shown().at(0);
  EXPECT_NE(menu.find(" Curve fit information "), std::string::npos);
  EXPECT_NE(menu.find("Curve # 1"), std::string::npos);
  EXPECT_NE(menu.find(" X TBL/COL: 1 1 Y TBL/COL: 1 2 Fit type 0  Degree 2  Xaxis=LIN  Yaxis=LIN"),
            std::string::npos);
  for (const char* choice : {"Fit constants", "Comparison of original/fit results",
                             "Input X values from keyboard, see fit Y",
                             "Generate new column using values in", "existing column as X values"})
    EXPECT_NE(menu.find(choice), std::string::npos) << choice;
}

TEST(Fitinf, ConstantsAndTheGeneralForm) {
  ParabolaFixture f("f{screen}<Enter><F10>");
  f.run();
  std::vector<std::string> lines = lines_of(f.shown().at(0));
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[1], "  k    A(k)");
  const double expected[3] = {1.0, 2.0, 3.0};
  for (int k = 1; k <= 3; ++k) {
    const std::string& line = lines[1 + k];
    EXPECT_EQ(line.substr(0, 5), "  " + std::to_string(k) + "  ");
    // The constants are printed with a D exponent, which std::stod cannot read, so it is swapped
    // for E first.
    std::string number = line.substr(5);
    ASSERT_NE(number.find('D'), std::string::npos) << line;
    number[number.find('D')] = 'E';
    EXPECT_NEAR(std::stod(number), expected[k - 1], 1e-9) << line;
    EXPECT_EQ(line.size(), 29u) << line;
  }
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], " General form is:");
  EXPECT_EQ(lines[8], "  y =  A(1) + A(2)* x + A(3)* x**2 +...");
}

TEST(Fitinf, ComparisonListsZeroErrors) {
  ParabolaFixture f("C{screen}q<F10>");
  f.run();
  std::vector<std::string> lines = lines_of(f.shown().at(0));
  EXPECT_EQ(lines[1], " #       X            Y             YCALC        ERROR        % ERROR");
  for (int i = 1; i <= 5; ++i) {
    const std::string& line = lines[1 + i];
    ASSERT_GE(line.size(), 73u) << line;
    EXPECT_EQ(std::stoi(line.substr(1, 2)), i);
    // The fields are 12 wide, starting at columns 5, 19, 33, 47 and 61, with the row number at
    // column 1.
    float x = std::stof(line.substr(5, 12)), y = std::stof(line.substr(19, 12));
    float ycalc = std::stof(line.substr(33, 12)), error = std::stof(line.substr(47, 12));
    EXPECT_FLOAT_EQ(x, f.px[i - 1]);
    EXPECT_FLOAT_EQ(y, f.py[i - 1]);
    EXPECT_FLOAT_EQ(ycalc, y);
    EXPECT_EQ(error, 0.0f) << line;
    EXPECT_EQ(std::stof(line.substr(61, 12)), 0.0f) << line;
  }
  EXPECT_NE(f.shown().at(0).find(" Hit any key to continue, G to go to a data item, Q to quit ==>"),
            std::string::npos);
}

TEST(Fitinf, KeyboardXEvaluatesTheParabola) {
  // 2 gives 1 + 4 + 12 = 17, the letter x is refused with an error, and -1.5 gives 1 - 3 + 6.75 =
  // 4.75.
  ParabolaFixture f("I2<Enter>x<Enter>-1.5<Enter>{screen}<Enter><F10>");
  f.run();
  std::string screen = f.shown().at(0);
  EXPECT_NE(screen.find("          X=    2.000000  Y=   17.000000"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" ERROR - Could not interpret X, please try again"), std::string::npos);
  EXPECT_NE(screen.find("          X=   -1.500000  Y=    4.750000"), std::string::npos) << screen;
}

TEST(Fitinf, GenerateWritesTheFitIntoANewColumn) {
  // The script picks X from table 1 column 1 and writes into table 2 column 3; table 2 is first
  // given 3 rows, so only those three rows are checked.
  ParabolaFixture f("G1 1<Enter>2 3<Enter><Enter><F10>");
  f.store.without_undo().set_value(2, 1, 1, 0.0f);
  f.store.without_undo().set_counts(2, 3, 1);
  f.run();
  EXPECT_EQ(f.store.cols(2), 3);
  EXPECT_EQ(f.store.rows(2), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(f.store.value(2, i, 3), f.py[i - 1]) << i;
}

TEST(Fitinf, GenerateRefusesColumnsOutsideTheStore) {
  ParabolaFixture f("G1 1<Enter>2 5<Enter>{screen}q<F10>");  // the store has 4 columns
  // Table 2 gets 3 rows with its column count unchanged, so a count still 0 afterwards shows that
  // nothing was written.
  f.store.without_undo().set_counts(2, 3, f.store.cols(2));
  f.run();
  EXPECT_NE(f.shown().at(0).find(" ERROR - please enter R to retry or Q to Quit"), std::string::npos);
  EXPECT_EQ(f.store.cols(2), 0);
}

TEST(Fitinf, SplineMenuOffersOnlyKeyboardAndGenerate) {
  ParabolaFixture f("{screen}f<F10>");
  f.curve.IFTYP = data::fittype::Spline;
  f.run();
  std::string menu = f.shown().at(0);
  EXPECT_EQ(menu.find("Fit constants"), std::string::npos);
  EXPECT_NE(menu.find("Input X values from keyboard"), std::string::npos);
  // The lowercase f is refused with a beep, since fit constants are not on the spline menu.
  EXPECT_EQ(f.display.frontend.beeps(), 1);  // F is not offered
}

TEST(Fitinf, CurveWithoutAUsableFitSaysSo) {
  ParabolaFixture f("F{screen}<Enter><F10>");
  f.fitted.ISTAT = fit::kFitSingularPivot;
  f.run();
  // The message shows the status number that ISTAT holds.
  EXPECT_NE(f.shown().at(0).find("The fit of this curve failed at the last plot (status 1);"),
            std::string::npos);
}

TEST(Fitinf, LogLogFitEvaluatesTenToThePolynomial) {
  // With log y = 0.5 + 2 log x, X = 100 gives log y = 4.5 and Y = 10^4.5 = 31622.8, shown as
  // 3.16228E+04.
  ParabolaFixture f("I100<Enter>{screen}<Enter><F10>");
  f.curve.IFTYP = data::fittype::LogLog;
  f.fitted.NDEG = 1;
  f.fitted.A = {0.5, 2.0};  // log y = 0.5 + 2 log x
  f.run();
  EXPECT_NE(f.shown().at(0).find("X=  100.000000  Y= 3.16228E+04"), std::string::npos)
      << f.shown().at(0);
}

TEST(Fitlst, ListMovesSelectsAndLeaves) {
  // One script serves both FITLST calls: the first consumes the keys up to Enter, and the second
  // gets the PgDn keys and Esc.
  testing_support::ScriptedDisplay display("<Up><Down><Down>{screen}<Enter><PgDn><PgDn><PgDn><PgDn><Esc>");
  screen::Toolkit toolkit(display.video, display.frontend);
  screen::ToolkitScope scope(toolkit);
  screen::IOINIT(350);
  data::TableStore store;
  store.obtain(3, 20, 4);
  data::PlotParams params;
  data::set_defaults(params, store);
  // The title shows cut to 15 characters in the list, as "Pump performanc".
  store.without_undo().set_title(1, "Pump performance at full speed");
  store.without_undo().set_heading(1, 1, "Flow");
  store.without_undo().set_heading(1, 2, "Head");
  int32_t current = 1, answer = 0;
  fitinfo::FITLST(current, params, store, data::NCURV, answer);
  EXPECT_EQ(answer, 3);
  EXPECT_EQ(display.frontend.beeps(), 1);  // Up at curve 1
  std::string list = screens(display.out.str()).at(0);
  EXPECT_NE(list.find(" SELECT CURVE FIT INFORMATION "), std::string::npos);
  EXPECT_NE(list.find("  I  T C Table Title     Col Heading  T C Table Title     Col Heading"),
            std::string::npos);
  EXPECT_NE(list.find(" 1  1 1 Pump performanc Flow         1 2 Pump performanc Head"),
            std::string::npos)
      << list;
  // Curve 2 has no X table: its number only; the marker stands on curve 3.
  const std::string bar = "\u2502", marker = "\u25ba";  // the frame and the line marker
  std::vector<std::string> rows = lines_of(list);
  // Row 5 of the framed list is curve 2, the line after curve 1's row.
  EXPECT_EQ(rows.at(5), bar + "   2" + std::string(74, ' ') + bar);
  EXPECT_EQ(rows.at(6).substr(0, 9), bar + marker + "  3");
  fitinfo::FITLST(current, params, store, data::NCURV, answer);
  EXPECT_EQ(answer, fitinfo::kLeaveList);
  // From curve 3, three PgDn reach 33, so each moves ten curves: 3, 13, 23, 33.
  EXPECT_EQ(current, 33);
  EXPECT_EQ(display.frontend.beeps(), 2);  // the fourth PgDn would pass curve 40
}

}  // namespace
