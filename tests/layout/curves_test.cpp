// The Specify Curves/Labels form: layout, navigation over the 40 curves, the cell rules.
#include <string>

#include "layout_fixture.h"

namespace {
// Builds a key script by joining `key` n times, giving an empty script for n of 0 or less;
// repeat("<Tab>", 14) moves fourteen cells right, onto the label's LOC X cell.
std::string repeat(std::string_view key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += key;
  return s;
}
// The cell separator byte, the same one expected_row puts at columns 0 and 79 of a framed row.
const std::string kBar = "\xB3";

// Runs the form on the fixture's own parameters and store, so a test reads what the form stored
// straight from t.p afterwards.
void specify(LayoutFixture& t) { layout::specify_curves(t.p, t.store); }
}  // namespace

// With an empty script the first key read throws, so every check sees the form as drawn before any
// key.
TEST(SpecifyCurves, DrawsTheFormAndTheFirstCurves) {
  LayoutFixture t("");
  t.run_until_keys_end([&] { specify(t); });
  // The border is 80 columns: a corner, 78 fill bytes and a corner; each replace writes a title of
  // exactly the length it removes, so the width stays 80.
  std::string top = "\xD5" + std::string(78, '\xCD') + "\xB8";
  top.replace(12, 15, " M I R A D O X ");
  top.replace(52, 16, " SPECIFY CURVES ");
  EXPECT_EQ(t.row(0), top);
  // Pieces are written in list order, so the captions and the separator at column 45 overwrite the
  // 77-column rule that starts at column 2.
  std::string r1 = expected_row({{2, std::string(77, '\xC4')}, {18, " C U R V E "}, {55, " L A B E L S "}, {45, kBar}});
  EXPECT_EQ(t.row(1), r1);
  EXPECT_EQ(t.row(2), expected_row({{4, "-X-  DATA -Y-  AXIS --FIT-- COLR STYL SYM ----TEXT--- COLR"},
                                    {63, "SIZ  --LOC--"}, {18, kBar}, {23, kBar}, {31, kBar},
                                    {45, kBar}, {67, kBar}, {75, kBar}}));
  EXPECT_EQ(t.row(3), expected_row({{3, "TBL COL TBL COL  X Y TYP DEG"}, {68, "-X- -Y-"}, {18, kBar},
                                    {23, kBar}, {31, kBar}, {45, kBar}, {67, kBar}, {71, kBar},
                                    {75, kBar}}));
  // Row 4 is a rule across columns 2 to 78 between the captions and the first curve.
  EXPECT_EQ(t.row(4), expected_row({{2, std::string(77, '\xCD')}}));
  // Curve 1: table 1 column 2 against table 1 column 1, connected points, colour 15.
  EXPECT_EQ(t.row(5), expected_row({{1, " 1"}, {4, " 1"}, {8, "1"}, {12, " 1"}, {16, "2"},
                                    {18, kBar}, {20, "1"}, {22, "1"}, {23, kBar}, {25, "2"},
                                    {29, "1"}, {31, kBar}, {33, "15"}, {39, "1"}, {43, "0"},
                                    {45, kBar}, {59, " 1"}, {64, " 4"}, {67, "5.00"}, {72, "5.00"}}));
  // Curve n sits on row n+4 of the first page, so curve 3 is on row 7; it differs from curve 1
  // only in its X table of 0 and its Y column of 4.
  EXPECT_EQ(t.row(7), expected_row({{1, " 3"}, {4, " 0"}, {8, "1"}, {12, " 1"}, {16, "4"},
                                    {18, kBar}, {20, "1"}, {22, "1"}, {23, kBar}, {25, "2"},
                                    {29, "1"}, {31, kBar}, {33, "15"}, {39, "1"}, {43, "0"},
                                    {45, kBar}, {59, " 1"}, {64, " 4"}, {67, "5.00"}, {72, "5.00"}}));
  // Rows 5 to 21 hold 17 curves per page, so curve 17 closes the first page.
  EXPECT_EQ(t.cells(21, 1, 2), "17");
  // Row 22 is the help line of the current cell, here cell 1 of curve 1.
  EXPECT_EQ(t.row(22), expected_row({{32, "F1: TABLE HEADING"}}));
  std::string bottom = "\xD4" + std::string(78, '\xCD') + "\xBE";
  bottom.replace(2, 34, " Tab+/- = cell right/left  PgUp/Dn");
  bottom.replace(43, 15, "(40 curves max)");
  bottom.replace(62, 13, "F10 TO RETURN");
  EXPECT_EQ(t.row(23), bottom);
  // Attributes set the edited cell apart from the other values and from the captions, all taken
  // from the active colour set.
  const screen::ColorSet& c = screen::colors();
  EXPECT_EQ(t.attr(5, 4), c.IEDIT);  // cell 1 of curve 1 is being edited
  EXPECT_EQ(t.attr(5, 8), c.IVALUE);
  EXPECT_EQ(t.attr(2, 4), c.ICAPT);
}

// PgDn moves by 16 curves, so the last curve of a page becomes the first of the next: 1..17 is
// followed by 17..33.
TEST(SpecifyCurves, PagesAndScrollsThroughTheCurves) {
  {  // PgDn from the first page shows 17..33 with 17 current; PgUp goes back.
    LayoutFixture t("<PgDn>");
    t.run_until_keys_end([&] { specify(t); });
    EXPECT_EQ(t.cells(5, 1, 2), "17");
    EXPECT_EQ(t.cells(21, 1, 2), "33");
    // After PgDn the current curve is the one on the top row, row 5.
    EXPECT_EQ(t.display.video.cursor_row(), 5);
  }
  {
    LayoutFixture t("<PgDn><PgUp>");
    t.run_until_keys_end([&] { specify(t); });
    EXPECT_EQ(t.cells(5, 1, 2), " 1");
    EXPECT_EQ(t.cells(21, 1, 2), "17");
  }
  {  // Down from row 21 scrolls one line.
    // Sixteen Downs walk from row 5 to row 21 (curve 17); the seventeenth scrolls the list one
    // line, so 2..18 show and the cursor stays on row 21.
    LayoutFixture t(repeat("<Down>", 17));
    t.run_until_keys_end([&] { specify(t); });
    EXPECT_EQ(t.cells(5, 1, 2), " 2");
    EXPECT_EQ(t.cells(21, 1, 2), "18");
    // The scroll leaves the frame bytes at both ends of the bottom curve row.
    EXPECT_EQ(t.row(21).back(), '\xB3');
    EXPECT_EQ(t.row(21)[0], '\xB3');
    EXPECT_EQ(t.display.video.cursor_row(), 21);
  }
  {  // Return on curve 40 and PgDn with 40 on the bottom row beep; so does Up on curve 1.
    // The beeps come from Up on curve 1, Enter on curve 40 and the last PgDn; the second PgDn
    // cannot show 33..49, so it shows 24..40 with 24 current, and 16 Downs reach 40 on row 21.
    LayoutFixture t("<Up><PgDn><PgDn>" + repeat("<Down>", 16) + "<Enter><PgDn>");
    t.run_until_keys_end([&] { specify(t); });
    EXPECT_EQ(t.beeps(), 3);
    EXPECT_EQ(t.cells(5, 1, 2), "24");
    EXPECT_EQ(t.cells(21, 1, 2), "40");
    EXPECT_EQ(t.display.video.cursor_row(), 21);
  }
}

TEST(SpecifyCurves, ValuesAreStoredAsTheirCellsAreLeftAndTheCellStaysOnANewCurve) {
  // 2<Enter> stores 2 as curve 1's X table and moves to the same cell of curve 2; 3<Tab> stores
  // that curve's table and moves to its X column, where 5 is typed and then dropped by Esc.
  LayoutFixture t("2<Enter>3<Tab>5<Esc>");
  // Uses run rather than run_until_keys_end: Esc ends the form, and every key must have been used.
  t.run([&] { specify(t); });
  EXPECT_EQ(t.p.IXTBL[0], 2);
  EXPECT_EQ(t.p.IXTBL[1], 3);
  EXPECT_EQ(t.p.IXCOL[1], 1);  // Esc leaves at once and drops what the field held
}

TEST(SpecifyCurves, FitTypeSixOrMoreIsRefused) {
  {
    // Six Tabs reach cell 7, the fit type at column 25, which holds 2 on entry.
    LayoutFixture t(repeat("<Tab>", 6) + "6<Enter>");
    t.run_until_keys_end([&] { specify(t); });
    EXPECT_EQ(t.p.IFTYP[0], 2);
    EXPECT_EQ(t.display.video.cursor_row(), 5);  // still in curve 1's fit cell
    EXPECT_EQ(t.display.video.cursor_col(), 25);
  }
  {
    // After the refusal, 4<Enter> is accepted for curve 1 and moves to curve 2's fit cell, which
    // Esc leaves at 2.
    LayoutFixture t(repeat("<Tab>", 6) + "6<Enter>4<Enter><Esc>");
    t.run([&] { specify(t); });
    EXPECT_EQ(t.p.IFTYP[0], 4);
    EXPECT_EQ(t.p.IFTYP[1], 2);
  }
}

TEST(SpecifyCurves, LabelLocationTakesACForTheCursor) {
  {  // "c" marks the label and keeps the number.
    // Fourteen Tabs reach the LOC X cell at column 67.
    LayoutFixture t(repeat("<Tab>", 14) + "c<Enter><Esc>");
    t.run([&] { specify(t); });
    EXPECT_TRUE(t.p.LCURS[0]);
    EXPECT_EQ(t.p.XLAB[0], 5.0f);
    // After the edit the cell shows only the C, padded to its four columns.
    EXPECT_EQ(t.cells(5, 67, 4), "C   ");
    EXPECT_EQ(t.cells(5, 59, 8), " 1    4 ");  // the saved cells came back
  }
  {  // A number is stored; a bad one beeps and is asked again.
    // The x is refused with a beep; -2.5<Tab> stores the X location and moves to LOC Y, and Enter
    // leaves Y at 5.0 before Esc ends the form.
    LayoutFixture t(repeat("<Tab>", 14) + "x<Enter>-2.5<Tab><Enter><Esc>");
    t.run([&] { specify(t); });
    EXPECT_EQ(t.p.XLAB[0], -2.5f);
    EXPECT_FALSE(t.p.LCURS[0]);
    EXPECT_EQ(t.cells(5, 67, 4), "-2.5");
    EXPECT_EQ(t.p.YLAB[0], 5.0f);
  }
  {  // While edited the value stands in the general form with its header highlighted.
    LayoutFixture t(repeat("<Tab>", 14));
    // Set before the form runs, so the edit field opens with the C already in front of the value.
    t.p.LCURS[0] = true;
    t.run_until_keys_end([&] { specify(t); });
    // While edited, the field starts at column 59, over the size cells: the C, three blanks, then
    // the X location 5 with six decimals.
    EXPECT_EQ(t.cells(5, 59, 12), "C   5.000000");
    EXPECT_EQ(t.attr(3, 68), screen::colors().IHILIT);
    EXPECT_EQ(t.row(22), expected_row({{9, " Cursor can be used to locate LABEL if \"C\"  in col 1 of LOC X "}}));
  }
}

TEST(SpecifyCurves, LeavingWithF10MarksLabelsOnLogAxesForTheCursor) {
  struct Case {
    std::string keys;
    bool marked;
  } cases[] = {{"<F10>", true}, {"<Esc>", false}, {repeat("<Tab>", 14) + "<Esc>", true}};
  for (const Case& c : cases) {
    // Each case gives X a log type and the same three labels; label 1 has text and a location of
    // 0, label 3 has text and a location of 3.
    LayoutFixture t(c.keys);
    t.p.XTYPE = "LOG";
    t.p.LABTXT[0] = "A";
    t.p.XLAB[0] = 0.0f;
    t.p.XLAB[1] = -1.0f;  // blank text: never marked
    t.p.LABTXT[2] = "B";
    t.p.XLAB[2] = 3.0f;
    t.run([&] { specify(t); });
    // F10, and Esc typed after moving to the LOC X cell, mark label 1; Esc on the first cell
    // leaves it unmarked, and label 3 at location 3 stays unmarked in every case.
    EXPECT_EQ(t.p.LCURS[0], c.marked) << c.keys;
    EXPECT_FALSE(t.p.LCURS[1]);
    EXPECT_FALSE(t.p.LCURS[2]);
  }
}

TEST(SpecifyCurves, F1LooksUpTablesAndAxes) {
  {
    LayoutFixture t("<F1>");
    // The title goes to table 1, which row 5 shows as curve 1's X table on entry.
    t.store.without_undo().set_title(1, "PRESSURE RUN 3");
    t.run_until_keys_end([&] { specify(t); });
    // The lookup waits for a key where the script ends, so the line is checked while it is shown.
    EXPECT_EQ(t.row(22), expected_row({{2, "TITLE: "}, {9, "PRESSURE RUN 3"}, {60, "hit any key..."}}));
  }
  {  // No table: a beep, and the cell is edited again.
    LayoutFixture t("<F1><Esc>");
    // With no X table the lookup has nothing to show; Esc then ends the form.
    t.p.IXTBL[0] = 0;
    t.run([&] { specify(t); });
    EXPECT_EQ(t.beeps(), 1);
  }
  {
    // Four Tabs reach the X axis cell at column 20.
    LayoutFixture t(repeat("<Tab>", 4) + "<F1>");
    t.p.IXAX[0] = 0;
    t.run_until_keys_end([&] { specify(t); });
    EXPECT_EQ(t.row(22), expected_row({{2, "AXIS LABEL: "}, {15, "<no axis was selected>"}, {56, "hit any key..."}}));
  }
  {
    // Five Tabs reach the Y axis cell; the typed 2 is stored before F1 looks it up, so the label
    // shown is that of YAXIS[1].
    LayoutFixture t(repeat("<Tab>", 5) + "2<F1>");
    t.p.YAXIS[1].AXLBL = "Flow rate";
    t.run_until_keys_end([&] { specify(t); });
    EXPECT_EQ(t.cells(22, 15, 9), "Flow rate");
    EXPECT_EQ(t.p.IYAX[0], 2);
  }
  {  // The column cell shows the table's headings.
    // One Tab reaches the X column cell, whose help lists the headings of the curve's X table.
    LayoutFixture t("<Tab>");
    t.store.without_undo().set_heading(1, 1, "TIME");
    t.store.without_undo().set_heading(1, 2, "PRESSURE");
    t.run_until_keys_end([&] { specify(t); });
    std::string heads;
    // Each heading takes 13 columns: its number, then the text padded to 12; size()/13+1 gives 1
    // for the first slot, 2 once 13 characters are in, and so on up to 6, filling columns 1 to 78.
    for (const char* h : {"TIME", "PRESSURE", "", "", "", ""}) {
      heads += std::to_string(heads.size() / 13 + 1) + h;
      heads.resize(heads.size() + 12 - std::string(h).size(), ' ');
    }
    EXPECT_EQ(t.row(22), expected_row({{1, heads}}));
  }
}

TEST(SpecifyCurves, ColourSamplesStayWhileTheColourIsEdited) {
  // Eight Tabs reach the colour cell at column 33.
  LayoutFixture t(repeat("<Tab>", 8) + "<F1>");
  t.run_until_keys_end([&] { specify(t); });
  EXPECT_EQ(t.cells(22, 2, 8), " 1/  2/ ");
  EXPECT_EQ(t.cells(22, 58, 3), "15/");
  // Column 4, after sample 1, carries attribute 1 and column 60, after sample 15, carries 15,
  // while column 2 before the first number keeps the text colour.
  EXPECT_EQ(t.attr(22, 4), 1);
  EXPECT_EQ(t.attr(22, 60), 15);
  EXPECT_EQ(t.attr(22, 2), screen::colors().ITEXT);
}

TEST(SpecifyCurves, LabelTextIsEditedOverTheRowAndShownByItsStart) {
  {
    // Eleven Tabs reach the label text cell at column 46.
    LayoutFixture t(repeat("<Tab>", 11));
    t.p.LABTXT[0] = "Pressure against time, run 3";
    t.run_until_keys_end([&] { specify(t); });
    // While edited, the field spans 40 columns from 39, over the cells from colour to symbol, and
    // is padded with blanks.
    EXPECT_EQ(t.cells(5, 39, 40), "Pressure against time, run 3            ");
    // The TEXT header is lit from column 46 through 56.
    EXPECT_EQ(t.attr(2, 46), screen::colors().IHILIT);
    EXPECT_EQ(t.attr(2, 56), screen::colors().IHILIT);
    EXPECT_EQ(t.row(2).substr(46, 16), "----TEXT--- COLR");
  }
  {
    LayoutFixture t(repeat("<Tab>", 11) + "Speed of the pump<Enter><Esc>");
    t.run([&] { specify(t); });
    EXPECT_EQ(t.p.LABTXT[0], util::Text<40>("Speed of the pump"));
    // After leaving, the text cell shows only the first 11 characters and the cells the field
    // covered are drawn again.
    EXPECT_EQ(t.row(5).substr(31, 48),
              kBar + " 15    1   0 " + kBar + "Speed of th   1    4 5.00 5.00   ");
    // The cell just left is shown in the done colour and its header goes back to the caption
    // colour.
    EXPECT_EQ(t.attr(5, 46), screen::colors().IDONE);
    EXPECT_EQ(t.attr(2, 47), screen::colors().ICAPT);
    // The caption line reads as before the edit: the header is lit and put back in place.
    EXPECT_EQ(t.row(2).substr(46, 16), "----TEXT--- COLR");
  }
}

TEST(SpecifyCurves, OtherKeysAreIllegal) {
  // F5 has no use on this form, so it gets the illegal-entry message and a beep.
  LayoutFixture t("<F5>");
  t.run_until_keys_end([&] { specify(t); });
  EXPECT_EQ(t.row(22), expected_row({{2, "Illegal entry.  Hit any key to continue..."}}));
  EXPECT_EQ(t.beeps(), 1);
}
