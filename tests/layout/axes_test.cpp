// The Multiple Axes screen, its row conversions, and the re-anchoring the menu does after it.
#include <cmath>
#include <string>
#include <tuple>

#include "layout/axes_detail.h"
#include "layout_fixture.h"

namespace {
// Concatenates n copies of key, e.g. repeat("<Tab>", 3) gives "<Tab><Tab><Tab>".
std::string repeat(std::string_view key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += key;
  return s;
}
void x_axes(LayoutFixture& t, int32_t count = data::MXAXES) {
  // Runs the axes screen for X; the Y axis 1 limits AXPLO and AXPHI pass in the page on which the
  // X axes are placed.
  layout::AXMNU('X', t.p.XLABEL, t.p.XAXIS, count, t.p.YAXIS[0].AXPLO, t.p.YAXIS[0].AXPHI, t.p.XTYPE);
}
}  // namespace

TEST(AxisRows, MarginsOfTenAndTwentyMakeThePageAndComeBack) {
  layout::axes::AxisRow row;
  row.label_margin = 8;
  row.low_margin = 10;
  row.high_margin = 20;
  row.divisions = 10;
  row.minor = 4;
  row.position = 15;
  data::AxisRecord r;
  // The grid takes 100-10-20 = 70 % of the page and 10 divisions, so it runs 0..10; 10 % of the
  // page is 10/70*10 = 1.4286 below and 20/70*10 = 2.857 above, giving -1.4286..12.857; ticks are
  // 10*4 = 40.
  layout::axes::record_from_row(row, r, 2, -1.5f, 11.5f);
  EXPECT_FLOAT_EQ(r.AXGLO, 0.0f);
  EXPECT_FLOAT_EQ(r.AXGHI, 10.0f);
  EXPECT_NEAR(r.AXPLO, -1.4286f, 5e-5f);
  EXPECT_NEAR(r.AXPHI, 12.857f, 5e-4f);
  EXPECT_FLOAT_EQ(r.AXPOS, 15.0f);  // axes 2..5: percent of the page itself
  EXPECT_EQ(r.AXNTIC, 40);
  EXPECT_FLOAT_EQ(r.AXLMRG, 8.0f);
  // row_from_record inverts record_from_row, so every value typed comes back.
  const layout::axes::AxisRow back = layout::axes::row_from_record(r, 2, -1.5f, 11.5f);
  EXPECT_EQ(back.low_margin, 10);
  EXPECT_EQ(back.high_margin, 20);
  EXPECT_EQ(back.divisions, 10);
  EXPECT_EQ(back.minor, 4);
  EXPECT_EQ(back.position, 15);
}

TEST(AxisRows, PositionOfAxisOneIsAPercentOfTheOtherPage) {
  layout::axes::AxisRow row;
  row.divisions = 10;
  row.position = 0;
  data::AxisRecord r;
  layout::axes::record_from_row(row, r, 1, -1.5f, 11.5f);
  EXPECT_FLOAT_EQ(r.AXPOS, -1.5f);  // 0 % is the bottom (left) edge of the other page
  r.AXPOS = 0.0f;
  // AXPOS 0 lies 1.5 above the other page's bottom: 1.5/13 = 11.5 %, shown rounded as 12.
  EXPECT_EQ(layout::axes::row_from_record(r, 1, -1.5f, 11.5f).position, 12);
  // Degenerate records (empty pages, no divisions) show zeros instead of dividing by 0.
  data::AxisRecord empty;
  // A page with equal limits, over another page of zero width.
  empty.AXPLO = empty.AXPHI = 2.0f;
  empty.AXGLO = empty.AXGHI = 2.0f;
  const layout::axes::AxisRow shown = layout::axes::row_from_record(empty, 1, 3.0f, 3.0f);
  EXPECT_EQ(shown.position, 0);
  EXPECT_EQ(shown.low_margin, 0);
  EXPECT_EQ(shown.high_margin, 0);
  EXPECT_EQ(shown.divisions, 0);
  EXPECT_EQ(shown.minor, 20);
}

TEST(MultipleAxes, DrawsOneRowPerAxis) {
  LayoutFixture t("");
  t.p.XLABEL = "Time, seconds elapsed";
  t.p.XAXIS[1].AXLBL = "Second axis";
  t.p.XAXIS[1].AXMIN = 0.001f;
  t.p.XAXIS[1].AXMAX = 100000.0f;
  t.p.XAXIS[2].AXMIN = 12.5f;
  // With an empty script the screen is drawn and left waiting, so its cells can be read.
  t.run_until_keys_end([&] { x_axes(t); });
  EXPECT_EQ(t.cells(3, 32, 17), " MULTIPLE X-AXES ");
  // Row 7 is axis 1 and row 8 axis 2; the label column shows only the first 15 characters, and
  // 0.001 and 100000 are shown in exponent form.
  EXPECT_EQ(t.row(7), expected_row({{2, "1"}, {4, "Time, seconds e"}, {20, "    0.0000"}, {31, "   10.0000"},
                                    {44, " 3"}, {49, "  8"}, {55, "12"}, {60, "12"}, {65, "12"}, {70, "10"},
                                    {75, " 2"}}));
  EXPECT_EQ(t.row(8), expected_row({{2, "2"}, {4, "Second axis"}, {20, " 1.000E-03"}, {31, " 1.000E+05"},
                                    {44, " 3"}, {49, "  8"}, {55, " 0"}, {60, "12"}, {65, "12"}, {70, "10"},
                                    {75, " 2"}}));
  // Row 9 is axis 3; its low limit is shown with four decimals.
  EXPECT_EQ(t.cells(9, 20, 10), "   12.5000");
  // Axis 1's label is the primary X label, edited in full on its own line.
  EXPECT_EQ(t.cells(14, 4, 57), "LABEL OF AXIS 1: " + util::Text<40>("Time, seconds elapsed").str());
  EXPECT_EQ(t.cells(23, 33, 15), " F10 TO RETURN ");
  EXPECT_EQ(t.cells(6, 4, 10), "AXIS LABEL");
}

TEST(MultipleAxes, LabelOfAxisOneIsThePrimaryLabel) {
  LayoutFixture t("Flow<Down>Head<Esc>");
  t.run([&] { x_axes(t); });
  // Text typed into axis 1's label goes to both XLABEL and XAXIS[0].AXLBL.
  EXPECT_EQ(t.p.XLABEL, util::Text<40>("Flow"));
  EXPECT_EQ(t.p.XAXIS[0].AXLBL, util::Text<40>("Flow"));
  EXPECT_EQ(t.p.XAXIS[1].AXLBL, util::Text<40>("Head"));
}

// Every value accepted on the screen reaches the records whichever key leaves it; a value
// still being typed when Esc is pressed is not accepted.
TEST(MultipleAxes, EscStoresEveryAcceptedValueAsF10Does) {
  // Down to axis 2, four Tabs to the label margin, then label margin 5, position 20, margins 10
  // and 20, divisions 8 and minor 3; Enter accepts the last value.
  const std::string typed = "<Down>" + repeat("<Tab>", 4) + "5<Tab>20<Tab>10<Tab>20<Tab>8<Tab>3<Enter>";
  LayoutFixture f10(typed + "<F10>");
  f10.run([&] { x_axes(f10); });
  LayoutFixture esc(typed + "<Esc>");
  esc.run([&] { x_axes(esc); });
  const data::AxisRecord& a = esc.p.XAXIS[1];
  EXPECT_FLOAT_EQ(a.AXLMRG, 5.0f);
  EXPECT_FLOAT_EQ(a.AXPOS, 20.0f);
  EXPECT_FLOAT_EQ(a.AXGHI, 8.0f);
  // The grid is 8 wide and takes 70 %, so the page runs from -(10/70)*8 to (20/70+1)*8.
  EXPECT_NEAR(a.AXPLO, -(10.0f / 70.0f) * 8.0f, 1e-5f);
  EXPECT_NEAR(a.AXPHI, (20.0f / 70.0f + 1.0f) * 8.0f, 1e-5f);
  // 8 divisions times 3 minor divisions.
  EXPECT_EQ(a.AXNTIC, 24);
  // Both ways out leave every axis record the same.
  for (size_t k = 0; k < data::MXAXES; ++k) {
    const data::AxisRecord &e = esc.p.XAXIS[k], &f = f10.p.XAXIS[k];
    EXPECT_EQ(std::tie(e.AXLMRG, e.AXPOS, e.AXGLO, e.AXGHI, e.AXPLO, e.AXPHI, e.AXNTIC),
              std::tie(f.AXLMRG, f.AXPOS, f.AXGLO, f.AXGHI, f.AXPLO, f.AXPHI, f.AXNTIC))
        << "axis " << k + 1;
  }

  LayoutFixture typing(typed + "<Up>7<Esc>");  // axis 2's minor divisions: not accepted
  typing.run([&] { x_axes(typing); });
  EXPECT_EQ(typing.p.XAXIS[1].AXNTIC, 24);
}

TEST(MultipleAxes, LogLimitsMustBePositiveAndAreStoredAsLogarithms) {
  {
    // Tab moves to axis 1's low limit; 0 is refused on a LOG axis.
    LayoutFixture t("<Tab>0<Enter>");
    t.p.XTYPE = "LOG";
    t.p.XAXIS[0].AXMAX = 2.0f;
    t.run_until_keys_end([&] { x_axes(t); });
    // AXMAX 2.0 is a logarithm and shows as 10^2.
    EXPECT_EQ(t.cells(7, 31, 10), "  100.0000");
    EXPECT_EQ(t.row(21), expected_row({{2, " For LOG axis, axis limits must be >0."}}));
    EXPECT_EQ(t.row(22), expected_row({{2, " - please hit <return> and re-try "}}));
  }
  {
    // Enter clears the message, the cursor stays in the same cell, and 0.5 is accepted there.
    LayoutFixture t("<Tab>0<Enter><Enter>0.5<F10>");
    t.p.XTYPE = "LOG";
    t.p.XAXIS[0].AXMAX = 2.0f;
    t.run([&] { x_axes(t); });
    EXPECT_FLOAT_EQ(t.p.XAXIS[0].AXMIN, std::log10(0.5f));
    EXPECT_FLOAT_EQ(t.p.XAXIS[0].AXMAX, 2.0f);
    EXPECT_EQ(t.row(21), expected_row({}));
  }
}

TEST(MultipleAxes, MarginsAndDivisionsThatLeaveNoGridAreRefused) {
  {
    // 60 + 40 = 100, which is not below 100.
    LayoutFixture t(repeat("<Tab>", 6) + "60<Tab>40<Enter>");
    t.run_until_keys_end([&] { x_axes(t); });
    EXPECT_EQ(t.row(21), expected_row({{2, "X Margins too big - must sum to < 100"}}));
  }
  {  // The refused margin keeps its old value; F10 stores 60 and 12.
    LayoutFixture t(repeat("<Tab>", 6) + "60<Tab>40<Enter><Enter><F10>");
    t.run([&] { x_axes(t); });
    // The grid takes 100-60-12 = 28 % of the page: the page runs from -60/28*10 to (12/28+1)*10.
    EXPECT_NEAR(t.p.XAXIS[0].AXPLO, -60.0f / 28.0f * 10.0f, 1e-4f);
    EXPECT_NEAR(t.p.XAXIS[0].AXPHI, (12.0f / 28.0f + 1.0f) * 10.0f, 1e-4f);
  }
  {  // No divisions would give an empty page.
    // Eight Tabs reach the divisions cell; 0 is refused with a beep and the grid stays 0..10.
    LayoutFixture t(repeat("<Tab>", 8) + "0<Enter><Enter><F10>");
    t.run([&] { x_axes(t); });
    EXPECT_FLOAT_EQ(t.p.XAXIS[0].AXGHI, 10.0f);
    EXPECT_GE(t.beeps(), 1);
  }
  {  // Records that arrive without room for a grid are refused on F10.
    LayoutFixture t("<F10>");
    // A zero-width grid is shown as margins that add up to 100.
    t.p.XAXIS[3].AXGHI = t.p.XAXIS[3].AXGLO;  // margins 12 and 88
    t.run_until_keys_end([&] { x_axes(t); });
    EXPECT_EQ(t.row(21), expected_row({{2, "X Margins too big - must sum to < 100"}}));
  }
  {
    LayoutFixture t("<F10><Enter>");
    // On F10 the cursor goes to the refused cell: axis rows start at 7, so axis 4 is on row 10;
    // Enter clears the message.
    t.p.XAXIS[3].AXGHI = 0.5f;  // no whole division
    t.run_until_keys_end([&] { x_axes(t); });
    EXPECT_EQ(t.row(21), expected_row({}));
    EXPECT_EQ(t.display.video.cursor_row(), 10);  // axis 4, divisions cell
    EXPECT_EQ(t.display.video.cursor_col(), 70);
  }
}

TEST(MultipleAxes, PositionsAreStoredOnF10) {
  LayoutFixture t("<Down>" + repeat("<Tab>", 5) + "15<F10>");
  t.run([&] { x_axes(t); });
  EXPECT_FLOAT_EQ(t.p.XAXIS[1].AXPOS, 15.0f);
  // Axis 1 was not edited, yet F10 stores it back from its shown 12 %: -1.5 + 13*0.12 = 0.06, not
  // the old 0.
  EXPECT_NEAR(t.p.XAXIS[0].AXPOS, -1.5f + 13.0f * 0.12f, 1e-5f);  // axis 1 shown as 12 %
}

TEST(MultipleAxes, AnAxisCountOtherThanFiveStopsTheProgram) {
  LayoutFixture t("");
  try {
    x_axes(t, 4);
    FAIL();
  } catch (const screen::ProgramStop& s) {
    // Any count other than MXAXES raises ProgramStop with this message.
    EXPECT_STREQ(s.what(), " MXMUL .NE. MXAXES IN AXMNU");
  }
}

TEST(Reanchor, KeepsTheFractionsOfTheOtherPage) {
  LayoutFixture t("");
  t.p.XAXIS[0].AXPOS = 1.0f;
  t.p.XAXIS[0].AXMIN = 2.0f;
  t.p.XAXIS[0].AXMAX = 8.0f;
  t.p.XAXIS[0].AXCOLR = 9;
  // Y page -1.5..11.5 with the grid at 0..10: the axis stays at c of the new page, which is
  // rescaled so that the part from axis to grid top is 10 units wide, giving a scale of 10/9.
  EXPECT_EQ(layout::reanchor('X', t.p), layout::Reanchor::Done);
  // a = 1.5/13 above the grid, b = 2.5/13 below the axis, c = 9/13 between.
  EXPECT_NEAR(t.p.YAXIS[0].AXPLO, -10.0f * 2.5f / 9.0f, 1e-5f);
  EXPECT_NEAR(t.p.YAXIS[0].AXPHI, 10.0f * 10.5f / 9.0f, 1e-5f);
  EXPECT_FLOAT_EQ(t.p.XAXIS[0].AXPOS, 0.0f);
  // XIBN[6] and XIBN[7] take the new Y page; XMN and XMX take the axis limits; KAXES[0] takes the
  // colour.
  EXPECT_FLOAT_EQ(t.p.XIBN[6], t.p.YAXIS[0].AXPLO);
  EXPECT_FLOAT_EQ(t.p.XIBN[7], t.p.YAXIS[0].AXPHI);
  EXPECT_FLOAT_EQ(t.p.XMN, 2.0f);
  EXPECT_FLOAT_EQ(t.p.XMX, 8.0f);
  EXPECT_EQ(t.p.KAXES[0], 9);

  LayoutFixture u("");
  EXPECT_EQ(layout::reanchor('Y', u.p), layout::Reanchor::Done);  // defaults: nothing moves
  EXPECT_FLOAT_EQ(u.p.XAXIS[0].AXPLO, -1.5f);
  EXPECT_FLOAT_EQ(u.p.XAXIS[0].AXPHI, 11.5f);
  EXPECT_FLOAT_EQ(u.p.XIBN[4], -1.5f);
  EXPECT_FLOAT_EQ(u.p.XIBN[0], 0.0f);

  // The page of 10 % margins stays exactly as the Grid Layout stored it, however often
  // the axes screen is left.
  LayoutFixture v("");
  v.p.YAXIS[0].AXPLO = -1.25f;
  v.p.YAXIS[0].AXPHI = 11.25f;
  // Exact equality, not a tolerance: a page with 10 % margins must not drift however often
  // reanchor runs.
  for (int visit = 0; visit < 3; ++visit) EXPECT_EQ(layout::reanchor('X', v.p), layout::Reanchor::Done);
  EXPECT_EQ(v.p.XIBN[6], -1.25f);
  EXPECT_EQ(v.p.XIBN[7], 11.25f);
}

TEST(Reanchor, RefusesAnEmptyPageAndAnAxisBeyondTheGrid) {
  {
    LayoutFixture t("");
    t.p.YAXIS[0].AXPLO = t.p.YAXIS[0].AXPHI = 5.0f;
    t.p.XAXIS[0].AXMAX = 4.0f;
    // The page has no extent, so nothing moves; only the limits and the colour are copied.
    EXPECT_EQ(layout::reanchor('X', t.p), layout::Reanchor::EmptyPage);
    EXPECT_FLOAT_EQ(t.p.YAXIS[0].AXPLO, 5.0f);
    EXPECT_FLOAT_EQ(t.p.XMX, 4.0f);  // limits and colour are still taken over
  }
  for (float pos : {10.0f, 11.0f}) {  // c = 0 at the grid top, below 0 above it
    LayoutFixture t("");
    t.p.XAXIS[0].AXPOS = pos;
    t.p.XAXIS[0].AXMAX = 4.0f;
    // At or above the grid top nothing is changed, not even XMX, which keeps its default 10.
    EXPECT_EQ(layout::reanchor('X', t.p), layout::Reanchor::BeyondGrid) << pos;
    EXPECT_FLOAT_EQ(t.p.YAXIS[0].AXPLO, -1.5f);
    EXPECT_FLOAT_EQ(t.p.XAXIS[0].AXPOS, pos);
    EXPECT_FLOAT_EQ(t.p.XMX, 10.0f);
  }
}

TEST(MultipleAxesCommand, CopiesTheColourAndShowsTheScreenAgainForAnAxisBeyondTheGrid) {
  const std::string to_position = repeat("<Tab>", 5);
  // Position 95 is beyond the grid: Enter dismisses the error and the screen shows again, where
  // position 0 is accepted.
  LayoutFixture t(to_position + "95<F10><Enter>" + to_position + "0<F10>");
  t.p.KAXES[0] = 9;
  t.run([&] { layout::multiple_axes_command('X', t.p); });
  EXPECT_EQ(t.p.XAXIS[0].AXCOLR, 9);
  EXPECT_EQ(t.p.KAXES[0], 9);
  // Axis 1 at the bottom of the Y page: nothing below it, 1.5/13 above the grid.
  EXPECT_NEAR(t.p.YAXIS[0].AXPLO, 0.0f, 1e-5f);
  EXPECT_NEAR(t.p.YAXIS[0].AXPHI, 10.0f / (11.5f / 13.0f), 1e-4f);
  EXPECT_FLOAT_EQ(t.p.XIBN[6], t.p.YAXIS[0].AXPLO);
  EXPECT_FLOAT_EQ(t.p.XAXIS[0].AXPOS, 0.0f);
}

TEST(MultipleAxesCommand, ReportsAnAxisBeyondTheGrid) {
  LayoutFixture t(repeat("<Tab>", 5) + "95<F10>");
  // Stopping at the keys' end leaves the error on rows 0 and 1.
  t.run_until_keys_end([&] { layout::multiple_axes_command('X', t.p); });
  EXPECT_EQ(t.row(0), expected_row({{0, " ***** ERROR - X axis 1 must lie below the top edge of the grid."}}, false));
  EXPECT_EQ(t.row(1), expected_row({{0, " Please re-enter."}}, false));
}

TEST(MultipleAxes, MarginsTypedOnTheScreenShowAgainAfterF10) {
  LayoutFixture t("<Down>" + repeat("<Tab>", 6) + "10<Tab>20<F10>");
  t.run([&] { x_axes(t); });
  EXPECT_NEAR(t.p.XAXIS[1].AXPLO, -1.4286f, 5e-5f);
  EXPECT_NEAR(t.p.XAXIS[1].AXPHI, 12.857f, 5e-4f);
  LayoutFixture again("");
  again.p = t.p;
  again.run_until_keys_end([&] { x_axes(again); });
  // The margins are worked back from the stored page and show again as 10 and 20.
  EXPECT_EQ(again.cells(8, 60, 7), "10   20");
}

TEST(MultipleAxesCommand, AnEmptyOtherPageIsReportedAndLeftAlone) {
  // Enter dismisses the error; the Y page keeps its zero extent, but XMX is still taken over.
  LayoutFixture t("<F10><Enter>");
  t.p.YAXIS[0].AXPLO = t.p.YAXIS[0].AXPHI = 2.0f;
  t.p.XAXIS[0].AXMAX = 6.0f;
  t.run([&] { layout::multiple_axes_command('X', t.p); });
  EXPECT_EQ(t.row(0), expected_row({{0, " ***** ERROR - the page of the Y axes has no extent, so X axis 1 was not moved."}}, false));
  EXPECT_FLOAT_EQ(t.p.YAXIS[0].AXPLO, 2.0f);
  EXPECT_FLOAT_EQ(t.p.YAXIS[0].AXPHI, 2.0f);
  EXPECT_FLOAT_EQ(t.p.XMX, 6.0f);
}
