// The Note Block form: layout, the conversion between data units and stored fractions,
// navigation between the field groups, the void region checks.
#include <string>

#include "layout_fixture.h"

namespace {
// Builds key scripts by concatenating `key` n times; an n of zero or below gives an empty string.
std::string repeat(std::string_view key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += key;
  return s;
}
const std::string kBar = "\xB3", kBoxSide = "\xB3", kDouble = "\xBA";
const std::string kToXLocation = repeat("<Down>", 10);

// Runs the form on the fixture's own plot parameters, so each test reads its results back from
// t.p.
void notes(LayoutFixture& t) { layout::note_block(t.p); }
}  // namespace

TEST(NoteBlock, DrawsTheForm) {
  LayoutFixture t("");
  t.p.NOTE[1] = "Run 3, pump at full speed";
  t.run_until_keys_end([&] { notes(t); });
  // The full-screen frame is 80 cells: a corner, 78 fill cells and a corner, with the 15-character
  // title written over it from column 33.
  std::string top = "\xD5" + std::string(78, '\xCD') + "\xB8";
  top.replace(33, 15, " M I R A D O X ");
  EXPECT_EQ(t.row(0), top);
  // The notes box spans columns 3 to 44: two corners around 40 fill cells, matching the side cells
  // checked at 3 and 44 on the rows below.
  EXPECT_EQ(t.row(4), expected_row({{3, "\xD5" + std::string(40, '\xCD') + "\xB8"}, {19, " NOTES "}}));
  EXPECT_EQ(t.row(6), expected_row({{3, kBoxSide}, {4, "Run 3, pump at full speed"}, {44, kBoxSide},
                                    {52, "VOID REGION (see note)"}}));
  EXPECT_EQ(t.row(7), expected_row({{3, kBoxSide}, {44, kBoxSide}, {50, "Status     (F1 to toggle)"}, {57, "OFF"}}));
  // With the fixture's default X limits, the stored void fraction 0.62 shows as 6.2 data units;
  // the same scaling gives 9.8 for the Y max fraction 0.98.
  EXPECT_EQ(t.row(8), expected_row({{3, kBoxSide}, {44, kBoxSide}, {54, "X min"}, {60, "    6.200000"}}));
  EXPECT_EQ(t.row(11), expected_row({{3, kBoxSide}, {44, kBoxSide}, {54, "Y max"}, {60, "    9.800000"}}));
  EXPECT_EQ(t.row(12), expected_row({{3, kBoxSide}, {44, kBoxSide}, {54, std::string(18, '\xC4')}, {56, "\xD2"}}));
  EXPECT_EQ(t.row(15), expected_row({{3, "\xD4" + std::string(40, '\xCD') + "\xBE"}, {56, kDouble}}));
  EXPECT_EQ(t.row(16), expected_row({{56, kDouble}}));
  EXPECT_EQ(t.row(17), expected_row({{4, " LOCATION "}, {15, "      X     "}, {28, "      Y     "},
                                     {50, "Locations displayed here    "}}));
  // The default location fractions 0.65 and 0.94 show here as 6.5 and 9.4.
  EXPECT_EQ(t.row(18), expected_row({{4, "(see note)"}, {15, "    6.500000"}, {28, "    9.400000"}, {41, "\xC6"},
                                     {42, std::string(8, '\xCD')}, {50, "in units of data.  Stored in"}}));
  EXPECT_EQ(t.row(19), expected_row({{4, "COLOR"}, {10, "14"}, {50, "program in % grid, so notes "}}));
  EXPECT_EQ(t.row(20), expected_row({{4, "SIZE "}, {10, " 4"}, {50, "do not move when axis limits"}}));
  EXPECT_EQ(t.row(21), expected_row({{50, "change.                     "}}));
  EXPECT_EQ(t.row(22), expected_row({{2, "If $2$12$3$12Speed then \"Speed\" preceded by sym 2, color 12 line 3 color 12"}}));
  std::string bottom = "\xD4" + std::string(78, '\xCD') + "\xBE";
  bottom.replace(33, 15, " F10 to return ");
  EXPECT_EQ(t.row(23), bottom);
  EXPECT_EQ(t.attr(7, 50), screen::colors().IBACK);
  EXPECT_EQ(t.attr(7, 57), screen::colors().IHILIT);
  EXPECT_EQ(t.attr(5, 4), screen::colors().IEDIT);  // note line 1 is being edited
}

TEST(NoteBlock, LocationsAreShownInDataUnitsAndStoredAsFractions) {
  {
    LayoutFixture t(kToXLocation + "2<Enter><Esc>");
    t.run([&] { notes(t); });
    // A typed 2 on the default X axis is stored as the fraction 0.2.
    EXPECT_FLOAT_EQ(t.p.XNOTE, 0.2f);
  }
  {  // LOG axis with stored limits 0 and 2 (1 to 100).
    // On a LOG axis the stored limits are exponents: fraction 0.5 of the span 0 to 2 gives
    // exponent 1, shown as 10.
    LayoutFixture t(kToXLocation);
    t.p.XTYPE = "LOG";
    t.p.XMX = 2.0f;
    t.p.XNOTE = 0.5f;
    t.run_until_keys_end([&] { notes(t); });
    EXPECT_EQ(t.cells(18, 15, 12), "   10.000000");
  }
  {
    // The reverse of the case above: 100 has exponent 2, which is the whole span 0 to 2, so the
    // stored fraction is 1.0.
    LayoutFixture t(kToXLocation + "100<Enter><Esc>");
    t.p.XTYPE = "LOG";
    t.p.XMX = 2.0f;
    t.run([&] { notes(t); });
    EXPECT_FLOAT_EQ(t.p.XNOTE, 1.0f);
  }
  {  // Y location and void edges are converted the same way.
    // Tab moves from the X location to the Y location, and Tab again leaves it. Three Ups reach
    // the void X min, and each Enter steps on to the next void edge.
    LayoutFixture t(kToXLocation + "<Tab>5<Tab>" + "<Up><Up><Up>1<Enter>9<Enter>2<Enter>3<Esc>");
    t.p.YMN = 0.0f;
    t.p.YMX = 20.0f;
    t.run([&] { notes(t); });
    // 5 on a Y axis from 0 to 20 is 5/20 = 0.25. The void Y min of 2 is 2/20 = 0.1, while the X
    // edges 1 and 9 use the X span of 10.
    EXPECT_FLOAT_EQ(t.p.YNOTE, 0.25f);
    EXPECT_FLOAT_EQ(t.p.VOIDLM[0], 0.1f);
    EXPECT_FLOAT_EQ(t.p.VOIDLM[1], 0.9f);
    EXPECT_FLOAT_EQ(t.p.VOIDLM[2], 0.1f);
    EXPECT_FLOAT_EQ(t.p.VOIDLM[3], 0.98f);  // Esc: unchanged
  }
  {  // Leaving a field as shown keeps the stored fraction exactly.
    LayoutFixture t(kToXLocation + "<Enter><Enter><Enter><Esc>");
    t.p.XNOTE = 0.123456789f;
    t.run([&] { notes(t); });
    // An exact comparison: an untouched field is not re-parsed from its six-decimal display, which
    // would round 0.123456789.
    EXPECT_EQ(t.p.XNOTE, 0.123456789f);
  }
}

TEST(NoteBlock, ACInTheXLocationAsksForTheCursor) {
  for (const char* typed : {"c", "C12"}) {
    LayoutFixture t(kToXLocation + typed + "<Enter>");
    t.run_until_keys_end([&] { notes(t); });
    EXPECT_TRUE(t.p.NCURS) << typed;
    // The cursor request leaves the stored fraction at its default, and the field keeps the typed
    // letter plus "12" or two blanks. typed[1] is the terminating zero for "c".
    EXPECT_FLOAT_EQ(t.p.XNOTE, 0.65f);
    EXPECT_EQ(t.cells(18, 15, 3), std::string(typed).substr(0, 1) + (typed[1] ? "12" : "  "));
  }
}

TEST(NoteBlock, NoteLinesAndGroupNavigation) {
  {  // Down on note line 10 goes to the X location; the note text is kept whatever key ends it.
    LayoutFixture t("First line<Down>Second<Up>" + repeat("<Down>", 10));
    t.run_until_keys_end([&] { notes(t); });
    EXPECT_EQ(t.p.NOTE[0], util::Text<40>("First line"));
    EXPECT_EQ(t.p.NOTE[1], util::Text<40>("Second"));
    // Row 18, column 15 is the X location field.
    EXPECT_EQ(t.display.video.cursor_row(), 18);
    EXPECT_EQ(t.display.video.cursor_col(), 15);
  }
  {  // Up on note line 1 goes to the size.
    LayoutFixture t("<Up>7<Enter>");
    t.run_until_keys_end([&] { notes(t); });
    EXPECT_EQ(t.p.NSIZE, 7);
    EXPECT_EQ(t.display.video.cursor_row(), 5);  // size's Return goes back to the notes
  }
  {  // Right (Tab) from the notes goes to the void region.
    LayoutFixture t("<Tab>");
    t.run_until_keys_end([&] { notes(t); });
    // Row 8, column 60 is the void X min field.
    EXPECT_EQ(t.display.video.cursor_row(), 8);
    EXPECT_EQ(t.display.video.cursor_col(), 60);
  }
}

TEST(NoteBlock, F1TogglesTheVoidRegion) {
  {
    LayoutFixture t("<F1>");
    t.run_until_keys_end([&] { notes(t); });
    EXPECT_TRUE(t.p.LVOID);
    // The status is right-aligned in three cells, so ON is shown with a leading blank.
    EXPECT_EQ(t.cells(7, 57, 3), " ON");
  }
  {
    LayoutFixture t("<F1><F1>");
    t.run_until_keys_end([&] { notes(t); });
    EXPECT_FALSE(t.p.LVOID);
    EXPECT_EQ(t.cells(7, 57, 3), "OFF");
  }
}

TEST(NoteBlock, ReversedVoidEdgesAreRefusedOnlyOnF10) {
  {
    LayoutFixture t("<F10>");
    t.p.VOIDLM[0] = 0.9f;
    t.p.VOIDLM[1] = 0.5f;
    t.run_until_keys_end([&] { notes(t); });
    // The error goes on row 22, and the cursor is put back in the field whose edge failed, so the
    // user can correct it there.
    EXPECT_EQ(t.row(22), expected_row({{28, "Void Xmin must be < Xmax"}}));
    EXPECT_EQ(t.display.video.cursor_row(), 8);  // in the X min field
    EXPECT_EQ(t.display.video.cursor_col(), 60);
  }
  {
    // After the refusal, the 1 typed into X min gives 0.1, below X max 0.5, so the second F10 is
    // accepted.
    LayoutFixture t("<F10>1<F10>");
    t.p.VOIDLM[0] = 0.9f;
    t.p.VOIDLM[1] = 0.5f;
    t.run([&] { notes(t); });
    EXPECT_FLOAT_EQ(t.p.VOIDLM[0], 0.1f);
  }
  {
    LayoutFixture t("<F10>");
    t.p.VOIDLM[2] = 0.9f;
    // The check refuses only min greater than max, despite the wording of its message.
    t.p.VOIDLM[3] = 0.9f;  // equal edges pass
    t.run([&] { notes(t); });
  }
  {
    LayoutFixture t("<F10>");
    t.p.VOIDLM[2] = 0.9f;
    t.p.VOIDLM[3] = 0.2f;
    t.run_until_keys_end([&] { notes(t); });
    EXPECT_EQ(t.cells(22, 28, 24), "Void Ymin must be < Ymax");
    // Row 10 is the void Y min field.
    EXPECT_EQ(t.display.video.cursor_row(), 10);
  }
  {  // Esc leaves without the check.
    LayoutFixture t("<Esc>");
    t.p.VOIDLM[0] = 0.9f;
    t.p.VOIDLM[1] = 0.5f;
    t.run([&] { notes(t); });
    EXPECT_FLOAT_EQ(t.p.VOIDLM[0], 0.9f);
  }
}

TEST(NoteBlock, EscInANumericFieldLeavesItUnchanged) {
  struct Case {
    std::string keys;
    // A pointer to member lets one loop check different fields of the same parameter block.
    float data::PlotParams::*field;
  } cases[] = {{kToXLocation + "3<Esc>", &data::PlotParams::XNOTE},
               {kToXLocation + "<Tab>3<Esc>", &data::PlotParams::YNOTE}};
  for (const Case& c : cases) {
    LayoutFixture t(c.keys);
    // Reads the default before the run, so the check does not depend on what that default is.
    const float before = t.p.*c.field;
    t.run([&] { notes(t); });
    EXPECT_EQ(t.p.*c.field, before) << c.keys;
  }
}

TEST(NoteBlock, ValuesWithoutAFractionAreRefused) {
  {  // Equal X limits: a new location cannot be placed; the unchanged one passes.
    LayoutFixture t(kToXLocation + "7<Enter>");
    t.p.XMN = t.p.XMX = 5.0f;
    t.run_until_keys_end([&] { notes(t); });
    // With equal limits, value minus min over max minus min divides by zero, so the form refuses
    // the value instead of storing a fraction.
    EXPECT_EQ(t.row(22), expected_row({{2, "The axis limits are equal: value not stored.  Hit any key..."}}));
  }
  {
    LayoutFixture t(kToXLocation + "7<Enter><Enter><Enter><Esc>");
    t.p.XMN = t.p.XMX = 5.0f;
    t.run([&] { notes(t); });
    // The refused 7 leaves 0.65 in place, and leaving the field with its unchanged value is not
    // refused.
    EXPECT_FLOAT_EQ(t.p.XNOTE, 0.65f);
  }
  {  // On a LOG axis a value of 0 or below has no logarithm.
    // Tab goes straight from the notes to the void X min, which uses the X axis type.
    LayoutFixture t("<Tab>-1<Enter><Enter><Esc>");
    t.p.XTYPE = "LOG";
    t.run([&] { notes(t); });
    EXPECT_FLOAT_EQ(t.p.VOIDLM[0], 0.62f);
    // Besides keeping 0.62, the refusal is signalled by at least one beep.
    EXPECT_GE(t.beeps(), 1);
  }
}
