// The Grid Layout form, its geometry step, the limits from data and the "G" command loop.
#include <array>
#include <cmath>
#include <string>

#include "layout_fixture.h"

namespace {
// The cell separator byte, the same one expected_row puts at the frame columns.
const std::string kBar = "\xB3";

// Fills a form from t.p: GRDGEO with mode 0 reads the page as whole margin percentages and
// division counts; its status is not looked at here.
layout::GridForm prepared(LayoutFixture& t) {
  layout::GridForm form;
  int32_t status = 0;
  layout::GRDGEO(0, status, form, t.p);
  return form;
}
// Runs the form on the given GridForm, so edits to margins and divisions stay in `form` for a
// later GRDGEO.
void grid_form(LayoutFixture& t, layout::GridForm& form) { layout::grid_layout(form, t.p, t.store); }
}  // namespace

TEST(GridGeometry, DefaultsShowAsMarginsAndDivisions) {
  LayoutFixture t("");
  const layout::GridForm f = prepared(t);
  // Page -1.5..11.5 around a grid 0..10: 1.5 of 13 is 11.5 %, shown as 12.
  EXPECT_EQ(f.MARGL, 12);
  EXPECT_EQ(f.MARGR, 12);
  EXPECT_EQ(f.MARGB, 12);
  EXPECT_EQ(f.MARGT, 12);
  EXPECT_EQ(f.NDIVX, 10);
  EXPECT_EQ(f.NDIVY, 10);
  EXPECT_EQ(f.NMINX, 2);
  EXPECT_EQ(f.NMINY, 2);
}

TEST(GridGeometry, MarginsOfTenPercentGiveThePageAndComeBack) {
  LayoutFixture t("");
  t.p.XMN = -3.0f;
  t.p.YMX = 50.0f;
  t.p.XAXIS[1].AXPOS = 90.0f;  // an additional axis near the top of the page
  t.p.YAXIS[2].AXPOS = 85.0f;
  // Form values in order: left, right, bottom and top margins, X and Y major divisions, then X and
  // Y minor divisions.
  layout::GridForm f{10, 10, 10, 10, 10, 10, 5, 2};
  // Mode 1 writes the form into t.p; starting at 7 shows that status is set, to 0 on success.
  int32_t status = 7;
  layout::GRDGEO(1, status, f, t.p);
  EXPECT_EQ(status, 0);
  // XIBN holds the grid's X and Y limits, then the page's; a 10 % margin on each side leaves the
  // grid 80 % of the page, so the page is 10 / 0.8 = 12.5 wide and each margin is 1.25.
  const float expected[8] = {0.0f, 10.0f, 0.0f, 10.0f, -1.25f, 11.25f, -1.25f, 11.25f};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(t.p.XIBN[i], expected[i]) << i;
  const data::AxisRecord& x = t.p.XAXIS[0];
  EXPECT_FLOAT_EQ(x.AXGLO, 0.0f);
  EXPECT_FLOAT_EQ(x.AXGHI, 10.0f);
  EXPECT_FLOAT_EQ(x.AXPLO, -1.25f);
  EXPECT_FLOAT_EQ(x.AXPHI, 11.25f);
  EXPECT_FLOAT_EQ(x.AXPOS, 0.0f);
  // The axis limits are taken from XMN and YMX.
  EXPECT_FLOAT_EQ(x.AXMIN, -3.0f);
  // The tick count is major times minor divisions: 10 × 5 = 50 for X and 10 × 2 = 20 for Y.
  EXPECT_EQ(x.AXNTIC, 50);
  EXPECT_FLOAT_EQ(t.p.YAXIS[0].AXMAX, 50.0f);
  EXPECT_EQ(t.p.YAXIS[0].AXNTIC, 20);
  // Additional axes stand at a percentage of the whole page, which new margins do not
  // move (rescaled as page units they would land near 87 % and 82 %).
  EXPECT_FLOAT_EQ(t.p.XAXIS[1].AXPOS, 90.0f);
  EXPECT_FLOAT_EQ(t.p.YAXIS[2].AXPOS, 85.0f);
  // Reading the stored page back gives the same whole percentages and counts.
  const layout::GridForm back = prepared(t);
  EXPECT_EQ(back.MARGL, 10);
  EXPECT_EQ(back.MARGT, 10);
  EXPECT_EQ(back.NDIVX, 10);
  EXPECT_EQ(back.NMINX, 5);
}

TEST(GridGeometry, MarginsOrDivisionsThatLeaveNoGridAreReported) {
  // Each case breaks one rule; a left and right sum of exactly 100 is refused as well, since it
  // leaves no width for the grid.
  struct Case {
    layout::GridForm form;
    const char* line1;
    const char* line2;
  } cases[] = {
      {{60, 40, 10, 10, 10, 10, 2, 2}, " ***** ERROR - values of left & right margins sum to",
       " greater than 100% (left= 60  right= 40)"},
      {{10, 10, 50, 70, 10, 10, 2, 2}, " ***** ERROR - values of bottom & top margins sum to",
       " greater than 100% (bottom= 50  top= 70)"},
      {{10, 10, 10, 10, 0, 10, 2, 2}, " ***** ERROR - the number of major X grid divisions must be",
       " at least 1 (divisions=  0)"},
      {{10, 10, 10, 10, 10, -2, 2, 2}, " ***** ERROR - the number of major Y grid divisions must be",
       " at least 1 (divisions= -2)"},
  };
  for (Case& c : cases) {
    // Enter answers the Pause prompt that follows the message.
    LayoutFixture t("<Enter>");
    const data::PlotParams before = t.p;
    int32_t status = 0;
    t.run([&] { layout::GRDGEO(1, status, c.form, t.p); });
    EXPECT_EQ(status, 1);
    // The error lines are written without the form's frame.
    EXPECT_EQ(t.row(0), expected_row({{0, c.line1}}, false));
    EXPECT_EQ(t.row(1), expected_row({{0, c.line2}}, false));
    EXPECT_EQ(t.row(2), expected_row({{0, " Please re-enter."}}, false));
    EXPECT_EQ(t.row(3).substr(0, 6), "Pause ");
    EXPECT_EQ(t.p.XIBN, before.XIBN);  // nothing is stored from a refused form
    EXPECT_FLOAT_EQ(t.p.XAXIS[1].AXPOS, before.XAXIS[1].AXPOS);
  }
}

TEST(GridGeometry, AnEmptyPageShowsMarginsOfZero) {
  LayoutFixture t("");
  // Page and grid X limits are all 4, a page with no width.
  t.p.XIBN[4] = t.p.XIBN[5] = 4.0f;
  t.p.XIBN[0] = t.p.XIBN[1] = 4.0f;
  t.p.XAXIS[0].AXNTIC = 20;
  const layout::GridForm f = prepared(t);
  // With no width the margins and major divisions show as 0 and all 20 ticks show as minor
  // divisions, while Y keeps its default of 12.
  EXPECT_EQ(f.MARGL, 0);
  EXPECT_EQ(f.MARGR, 0);
  EXPECT_EQ(f.NDIVX, 0);
  EXPECT_EQ(f.NMINX, 20);
  EXPECT_EQ(f.MARGB, 12);
}

TEST(GridLayout, DrawsTheForm) {
  LayoutFixture t("");
  layout::GridForm form = prepared(t);
  // Set after prepared, since the form draws the title from t.p itself.
  t.p.TITLE1 = "Pump test";
  t.run_until_keys_end([&] { grid_form(t, form); });
  std::string top = "\xD5" + std::string(78, '\xCD') + "\xB8";
  top.replace(12, 15, " M I R A D O X ");
  top.replace(54, 13, " GRID LAYOUT ");
  EXPECT_EQ(t.row(0), top);
  EXPECT_EQ(t.row(1), expected_row({{2, "TITLE1:"}, {9, "Pump test"}}));
  EXPECT_EQ(t.row(6), expected_row({{2, "FEATURE"}, {14, "LOCATION  SIZE*  COLOR"}, {37, kBar}, {40, "FEATURE"}}));
  // The left margin of 12 is the value GRDGEO put in the form.
  EXPECT_EQ(t.row(7), expected_row({{2, "TITLE1....... "}, {16, "107.0"}, {25, " 4"}, {31, "14"}, {37, kBar},
                                    {40, "MARGIN FROM GRID       FROM LEFT:"}, {74, "12"}}));
  EXPECT_EQ(t.row(8), expected_row({{2, "TITLE2"}, {16, "103.0"}, {25, " 4"}, {31, "14"}, {37, kBar},
                                    {40, "TO SCREEN EDGE         ...BOTTOM:"}, {74, "12"}}));
  EXPECT_EQ(t.row(10), expected_row({{21, "Y:"}, {31, "10"}, {37, kBar}, {40, "                       ......TOP:"},
                                     {74, "12"}}));
  EXPECT_EQ(t.row(13), expected_row({{2, "AXIS NUMBERS.......X:"}, {25, "-1"}, {31, "14"}, {37, kBar},
                                     {40, "# OF MINOR (TIC) DIVISIONS.....X:"}, {74, " 2"}}));
  EXPECT_EQ(t.row(15), expected_row({{2, "AXIS LABELS........X:"}, {25, " 4"}, {31, "14"}, {37, kBar},
                                     {40, "GRID STYLE ....................X:"}, {75, "N"}}));
  EXPECT_EQ(t.row(17), expected_row({{2, "MARGIN FROM AXIS..X:"}, {22, "  8.0"}, {37, kBar},
                                     {40, "AXIS TYPE (LOG/LIN)............X:"}, {73, "LIN"}}));
  EXPECT_EQ(t.row(18), expected_row({{2, "TO LABEL (% scrn).Y:"}, {22, "  7.0"}, {37, kBar}, {71, "Y:"}, {73, "LIN"}}));
  EXPECT_EQ(t.row(19), expected_row({{40, "------------- LIMITS ---------------"}}));
  // Limits are drawn 12 columns wide with six decimals.
  EXPECT_EQ(t.row(20), expected_row({{7, "*SIZE FOR PEN PLOTTER ONLY"}, {40, "XMIN="}, {45, "    0.000000"},
                                     {59, "XMAX="}, {64, "   10.000000"}}));
  std::string bottom = "\xD4" + std::string(78, '\xCD') + "\xBE";
  bottom.replace(2, 39, "Tab/Sh-Tab move horiz from cell-to-cell");
  bottom.replace(45, 11, " F2-Colors ");
  bottom.replace(62, 13, "F10 TO RETURN");
  EXPECT_EQ(t.row(23), bottom);
  // The TITLE1 cell is current on entry.
  EXPECT_EQ(t.attr(1, 9), screen::colors().IEDIT);
  EXPECT_EQ(t.attr(2, 9), screen::colors().IVALUE);
}

TEST(GridLayout, LogLimitsAreEditedAsRealValues) {
  {
    LayoutFixture t("");
    layout::GridForm form = prepared(t);
    // With LOG the stored limits are logarithms: 0 and 2 are shown as 10^0 = 1 and 10^2 = 100.
    t.p.XTYPE = "LOG";
    t.p.XMN = 0.0f;
    t.p.XMX = 2.0f;
    t.run_until_keys_end([&] { grid_form(t, form); });
    EXPECT_EQ(t.cells(20, 45, 12), "    1.000000");
    EXPECT_EQ(t.cells(20, 64, 12), "  100.000000");
  }
  {  // Leaving unchanged stores the logarithms again.
    LayoutFixture t("<F10>");
    layout::GridForm form = prepared(t);
    t.p.XTYPE = "LOG";
    t.p.XMN = 0.0f;
    t.p.XMX = 2.0f;
    t.run([&] { grid_form(t, form); });
    // F10 with no edit turns the shown 1 and 100 back into 0 and 2.
    EXPECT_EQ(t.p.XMN, 0.0f);
    EXPECT_EQ(t.p.XMX, 2.0f);
  }
}

TEST(GridLayout, ExitChecksRefuseEqualAndNonPositiveLogLimits) {
  {  // "log" with limits 0 and 10: the >0 window, then field 31.
    // Four Ups from the title reach the X axis type; the linear limits 0..10 on entry fail the >0
    // rule once "log" is typed.
    LayoutFixture t("<Up><Up><Up><Up>log<F10>");
    layout::GridForm form = prepared(t);
    t.run_until_keys_end([&] { grid_form(t, form); });
    EXPECT_EQ(t.cells(8, 36, 40), " For LOG X-axis, axis limits must be >0.");
    EXPECT_EQ(t.cells(9, 36, 34), " - please hit <return> and re-try ");
    // The message window's frame begins at row 7, column 34.
    EXPECT_EQ(static_cast<uint8_t>(t.row(7)[34]), 213);  // the window's corner
  }
  {
    // Enter closes the window and moves to the X minimum; 1 replaces the 0, so the limits 1..10
    // are stored as 0 and 1.
    LayoutFixture t("<Up><Up><Up><Up>log<F10><Enter>1<F10>");
    layout::GridForm form = prepared(t);
    t.run([&] { grid_form(t, form); });
    EXPECT_EQ(t.p.XTYPE, util::Text<3>("LOG"));
    EXPECT_FLOAT_EQ(t.p.XMN, 0.0f);
    EXPECT_FLOAT_EQ(t.p.XMX, 1.0f);
    EXPECT_EQ(t.cells(8, 40, 33), "TO SCREEN EDGE         ...BOTTOM:");  // the window was closed
  }
  {
    LayoutFixture t("<F10>");
    layout::GridForm form = prepared(t);
    t.p.YMX = t.p.YMN = 3.0f;
    t.run_until_keys_end([&] { grid_form(t, form); });
    EXPECT_EQ(t.cells(8, 36, 40), "For Y-axis, axis limits cannot be equal.");
  }
  {  // A refused Y axis must not leave the X axis converted twice.
    // X already holds 1..10 as logarithms while Y is typed "log" over linear 0..10; the first F10
    // is refused for Y, and after 1 goes into the Y minimum the second F10 stores both, X still as
    // 0 and 1.
    LayoutFixture t("<F10><Enter>1<F10>");
    layout::GridForm form = prepared(t);
    t.p.XTYPE = "LOG";
    t.p.XMN = 0.0f;
    t.p.XMX = 1.0f;
    t.p.YTYPE = "log";
    t.run([&] { grid_form(t, form); });
    EXPECT_FLOAT_EQ(t.p.XMN, 0.0f);
    EXPECT_FLOAT_EQ(t.p.XMX, 1.0f);
    EXPECT_FLOAT_EQ(t.p.YMN, 0.0f);
    EXPECT_FLOAT_EQ(t.p.YMX, 1.0f);
    // The lowercase type is stored in uppercase.
    EXPECT_EQ(t.p.YTYPE, util::Text<3>("LOG"));
  }
}

// Axes 2..5 hold their limits as the direction's type says (logarithms for "LOG"), so a
// type change takes them along; limits with no value on the new scale become those of
// axis 1. Axis 1 ends at 1..10 (logarithms 0..1) or 1..100 in every case.
TEST(GridLayout, ATypeChangeConvertsTheLimitsOfTheOtherAxes) {
  struct Limits {
    float lo, hi;
  };
  struct Case {
    const char* type;  // stored on entry
    float lo1, hi1;    // axis 1 on entry, as stored
    const char* keys;
    std::array<Limits, 4> before, after;  // axes 2..5
  } cases[] = {
      {"LIN", 0.0f, 10.0f, "<Up><Up><Up><Up>log<F10><Enter>1<F10>",
       {{{10.0f, 100000.0f}, {0.0f, 10.0f}, {-5.0f, 100.0f}, {0.001f, 1.0f}}},
       {{{1.0f, 5.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {-3.0f, 0.0f}}}},
      {"LOG", 0.0f, 2.0f, "<Up><Up><Up><Up>LIN<F10>",
       {{{1.0f, 5.0f}, {40.0f, 41.0f}, {-3.0f, 0.0f}, {0.0f, 0.0f}}},
       {{{10.0f, 100000.0f}, {1.0f, 100.0f}, {0.001f, 1.0f}, {1.0f, 1.0f}}}},
      {"LOG", 0.0f, 2.0f, "<Up><Up><Up><Up>LOG<F10>",  // no change of type: as they were
       {{{1.0f, 5.0f}, {40.0f, 41.0f}, {-3.0f, 0.0f}, {0.0f, 0.0f}}},
       {{{1.0f, 5.0f}, {40.0f, 41.0f}, {-3.0f, 0.0f}, {0.0f, 0.0f}}}},
  };
  // LIN to LOG turns axis 2's 10..100000 into 1..5, while axis 3's 0..10 and axis 4's -5..100,
  // each holding a limit with no logarithm, take axis 1's 0..1 as a pair, so axis 4's 100 is
  // dropped too; LOG to LIN gives axis 3 axis 1's 1..100, as 10^40 is beyond the float range.
  for (const Case& c : cases) {
    LayoutFixture t(c.keys);
    t.p.XTYPE = c.type;
    t.p.XMN = c.lo1;
    t.p.XMX = c.hi1;
    // prepared reads t.p with the entry type and limits already in place.
    layout::GridForm form = prepared(t);
    for (size_t k = 0; k < 4; ++k) {
      t.p.XAXIS[k + 1].AXMIN = c.before[k].lo;
      t.p.XAXIS[k + 1].AXMAX = c.before[k].hi;
    }
    // Copied so the Y axes can be shown to come out as they went in.
    const auto y_axes = t.p.YAXIS;
    t.run([&] { grid_form(t, form); });
    for (size_t k = 0; k < 4; ++k) {
      // The tolerance is relative to the expected value, so expected zeros must match exactly.
      EXPECT_NEAR(t.p.XAXIS[k + 1].AXMIN, c.after[k].lo, 1e-5f * std::fabs(c.after[k].lo))
          << c.keys << " axis " << k + 2;
      EXPECT_NEAR(t.p.XAXIS[k + 1].AXMAX, c.after[k].hi, 1e-5f * std::fabs(c.after[k].hi))
          << c.keys << " axis " << k + 2;
    }
    for (size_t k = 0; k < y_axes.size(); ++k) {
      EXPECT_EQ(t.p.YAXIS[k].AXMIN, y_axes[k].AXMIN) << "the Y axes keep their type";
      EXPECT_EQ(t.p.YAXIS[k].AXMAX, y_axes[k].AXMAX);
    }
  }
}

TEST(GridLayout, FieldRules) {
  {  // A grid colour of 0 is refused with a message.
    // Six Downs from the title reach the colour field on row 9.
    LayoutFixture t("<Down><Down><Down><Down><Down><Down>0<Enter>");
    layout::GridForm form = prepared(t);
    t.run_until_keys_end([&] { grid_form(t, form); });
    EXPECT_EQ(t.row(22), expected_row({{29, " Color cannot be zero "}}));
    EXPECT_EQ(t.display.video.cursor_row(), 9);
  }
  {
    // After the refused 0, 3<Enter> stores KTIC[0] and moves down; 10<Down> stores KTIC[1] and
    // moves to the X axes colour, where 6 is dropped by Esc.
    LayoutFixture t("<Down><Down><Down><Down><Down><Down>0<Enter>3<Enter>10<Down>6<Esc>");
    layout::GridForm form = prepared(t);
    t.run([&] { grid_form(t, form); });
    EXPECT_EQ(t.p.KTIC[0], 3);
    EXPECT_EQ(t.p.KTIC[1], 10);
    EXPECT_EQ(t.p.KAXES[0], 14);  // Esc keeps the stored value
  }
  {  // The X axes colour is also the void region's border colour.
    // Eight Downs reach the X axes colour field.
    LayoutFixture t("<Down><Down><Down><Down><Down><Down><Down><Down>6<Esc>");
    layout::GridForm form = prepared(t);
    t.p.KVOID = 1;
    t.run([&] { grid_form(t, form); });
    EXPECT_EQ(t.p.KAXES[0], 14);
    EXPECT_EQ(t.p.KVOID, 1);
  }
  {
    // Enter stores the 6 both as the X axes colour and as KVOID.
    LayoutFixture t("<Down><Down><Down><Down><Down><Down><Down><Down>6<Enter><Esc>");
    layout::GridForm form = prepared(t);
    t.run([&] { grid_form(t, form); });
    EXPECT_EQ(t.p.KAXES[0], 6);
    EXPECT_EQ(t.p.KVOID, 6);
  }
  {  // Grid style letters and axis types: bad ones beep and are asked again.
    // Six Ups reach field 27, the X grid style: x is refused, f sets both X flags, t leaves both Y
    // flags false, then in field 29 xyz is refused and log is dropped by Esc.
    LayoutFixture t("<Up><Up><Up><Up><Up><Up>x<Enter>f<Enter>t<Enter>xyz<Enter>log<Esc>");
    layout::GridForm form = prepared(t);
    t.run([&] { grid_form(t, form); });
    EXPECT_TRUE(t.p.GRID[0]);
    EXPECT_TRUE(t.p.LFINE[0]);
    EXPECT_FALSE(t.p.GRID[1]);
    EXPECT_FALSE(t.p.LFINE[1]);
    EXPECT_EQ(t.p.XTYPE, util::Text<3>("LIN"));  // Esc in field 29 leaves without storing it
    // At least the x and the xyz beep.
    EXPECT_GE(t.beeps(), 2);
  }
  {  // Esc in field 28 still takes a valid letter, then leaves.
    LayoutFixture t("<Up><Up><Up><Up><Up>f<Esc>");
    layout::GridForm form = prepared(t);
    t.run([&] { grid_form(t, form); });
    EXPECT_TRUE(t.p.LFINE[1]);
  }
}

TEST(GridLayout, F1OnALimitTakesTheRangeOfTheData) {
  {  // No data in the curves' tables: 1.0E10 and -1.0E10.
    // The keys reach field 31, the X minimum on row 20, where F1 asks for the data range.
    LayoutFixture t("<Up><Up><Left><F1>");
    layout::GridForm form = prepared(t);
    t.run_until_keys_end([&] { grid_form(t, form); });
    // With no rows the range keeps its starting values 1.0E10 and -1.0E10, the low above the high;
    // values this large are shown in exponent form.
    EXPECT_EQ(t.cells(20, 45, 12), "   1.000E+10");
    EXPECT_EQ(t.cells(20, 64, 12), "  -1.000E+10");
    EXPECT_EQ(t.display.video.cursor_row(), 20);  // field 31 edited again
  }
  {
    LayoutFixture t("<Up><Up><Left><F1><F10>");
    layout::GridForm form = prepared(t);
    // Table 1 gets three rows, with the X values 2, -3 and 7 in column 1.
    t.store.without_undo().set_counts(1, 3, t.store.cols(1));
    const float xs[3] = {2.0f, -3.0f, 7.0f};
    for (int r = 1; r <= 3; ++r) t.store.without_undo().set_value(1, r, 1, xs[r - 1]);
    t.p.IXTBL[1] = 9;  // a table beyond the store is passed over
    t.p.IYTBL[1] = 1;
    t.run([&] { grid_form(t, form); });
    // F10 stores the range -3..7 of curve 1's X column.
    EXPECT_FLOAT_EQ(t.p.XMN, -3.0f);
    EXPECT_FLOAT_EQ(t.p.XMX, 7.0f);
  }
  {  // Y: the Y columns of every curve with both tables set.
    LayoutFixture t("");
    t.store.without_undo().set_counts(2, 2, t.store.cols(2));
    t.store.without_undo().set_value(2, 1, 3, 0.005f);
    t.store.without_undo().set_value(2, 2, 3, 250.0f);
    t.p.IXTBL[2] = 2;
    t.p.IYTBL[2] = 2;
    t.p.IYCOL[2] = 3;
    float lo = 0, hi = 0;
    // LIMDAT, given 2 for Y, fills lo and hi and also writes them into the Y limit cells on row 21
    // itself.
    layout::LIMDAT(2, t.p, t.store, lo, hi);
    EXPECT_FLOAT_EQ(lo, 0.005f);  // curve 1's table 1 holds no rows
    EXPECT_FLOAT_EQ(hi, 250.0f);
    // 0.005 is shown in exponent form and 250 in fixed form, each 12 columns wide.
    EXPECT_EQ(t.cells(21, 45, 12), "   5.000E-03");
    EXPECT_EQ(t.cells(21, 64, 12), "    250.0000");
  }
}

TEST(GridLayout, F2ShowsTheColoursForAnEga) {
  // The y answers F2's question before the samples are drawn.
  LayoutFixture t("<F2>y");
  layout::GridForm form = prepared(t);
  t.run_until_keys_end([&] { grid_form(t, form); });
  EXPECT_EQ(t.cells(22, 2, 8), " 1/  2/ ");
  EXPECT_EQ(t.attr(22, 60), 15);
}

TEST(GridCommand, ShowsTheFormAgainWhileTheMarginsLeaveNoGrid) {
  // Four Downs and three Tabs reach the left margin field; two Downs from it reach the right
  // margin.
  const std::string to_margl = "<Down><Down><Down><Down><Tab><Tab><Tab>";
  // 60 and 40 sum to 100, so GRDGEO refuses them; Enter answers the pause and the form comes back
  // still holding 40 on the right, and the left margin is then set to 10 and accepted.
  LayoutFixture t(to_margl + "60<Down><Down>40<F10><Enter>" + to_margl + "10<F10>");
  t.run([&] { layout::grid_layout_command(t.p, t.store); });
  // Left 10 % and right 40 % leave the grid 50 % of the page: 20 wide, with a left margin of 2, so
  // the page runs from -2 to 18.
  EXPECT_FLOAT_EQ(t.p.XIBN[4], -2.0f);  // margins 10 and 40 around 10 divisions
  EXPECT_FLOAT_EQ(t.p.XIBN[5], 18.0f);
  EXPECT_FLOAT_EQ(t.p.XAXIS[0].AXPLO, -2.0f);
  // With 12 % on each side the Y page is 10 / 0.76 ≈ 13.158 high, so its margin is about 1.5789,
  // not the 1.5 that was shown rounded as 12.
  EXPECT_NEAR(t.p.XIBN[6], -1.5789f, 1e-4f);  // the unchanged Y margins of 12 %
}
