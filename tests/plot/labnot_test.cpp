// Legend codes, free labels and the note block.
#include <gtest/gtest.h>

#include "plot_fixture.h"

namespace {

struct LegendCase {
  const char* text;
  int32_t MS, MC, LS, LC, K;
};

TEST(Legend, ParsingCases) {
  // Rows cover a full set of codes, a single code, a zero first code, a code of 9 that is not
  // accepted, a second code with three digits of which only 12 is expected, an empty first code
  // ("$$"), an empty second code, plain text and a lone dollar sign.
  const LegendCase cases[] = {
      {"$2$12$3$12Speed", 2, 12, 3, 12, 11},
      {"$2Speed", 2, 0, 0, 0, 3},
      {"$0$12Speed", 0, 12, 0, 0, 6},
      {"$9Speed", 0, 0, 0, 0, 2},
      {"$2$123Speed", 2, 12, 0, 0, 6},
      {"$$3$12Speed", 0, 0, 3, 12, 7},
      {"$5$$4Speed", 5, 0, 4, 0, 6},
      {"Speed", 0, 0, 0, 0, 1},
      {"$", 0, 0, 0, 0, 2},
  };
  for (const LegendCase& c : cases) {
    plot::Legend l = plot::parse_legend(c.text);
    // Streaming c.text names the failing row, since all rows share these five checks.
    EXPECT_EQ(l.MS, c.MS) << c.text;
    EXPECT_EQ(l.MC, c.MC) << c.text;
    EXPECT_EQ(l.LS, c.LS) << c.text;
    EXPECT_EQ(l.LC, c.LC) << c.text;
    EXPECT_EQ(l.K, c.K) << c.text;
  }
  // Both expectations fit the second number times 100 plus the first: 12 * 100 + 0 = 1200 and 12 *
  // 100 + 3 = 1203.
  EXPECT_EQ(plot::parse_legend("$0$12Speed").marker_code(), 1200);
  EXPECT_EQ(plot::parse_legend("$$3$12Speed").line_code(), 1203);
}

// Clears the record after SETWIN, so a test sees only what LABNOT draws, and blanks every note
// line so that only the labels a test sets are drawn.
void begin(PlotFixture& f, int32_t idev = device::dev::VGA) {
  begin_recorded_axes(f, idev);
  plot::SETWIN(f.lib, 0, 10, 0, 10);
  for (auto& line : f.params.NOTE) line = "";
  f.record.clear();
}

// One label draws three primitives in order: a marker, a short line and then the text. The marker
// sits at x 4.5 and the line runs from 4.2 to 4.8, both left of the label at x 5. The codes 1202
// and 1203 follow the same hundreds rule as the parsing test.
TEST(Labnot, LabelWithLegendSample) {
  PlotFixture f;
  begin(f);
  f.params.LABTXT[0] = "$2$12$3$12Speed";
  f.params.XLAB[0] = 5.0f;
  f.params.YLAB[0] = 5.0f;
  f.params.LCOLR[0] = 3;
  f.params.LSIZE[0] = 8;
  plot::LABNOT(f.lib, f.params);
  ASSERT_EQ(f.record.size(), 3u);
  EXPECT_EQ(f.record[0], "SYMBL 4.5,5 ISYM 1202");
  RecordedLine line = parse_line(f.record[1]);
  EXPECT_EQ(line.ltyp, 1203);
  EXPECT_EQ(line.isym, 0);
  ASSERT_EQ(line.points.size(), 2u);
  EXPECT_NEAR(line.points[0].first, 4.2f, 1e-5f);
  EXPECT_NEAR(line.points[1].first, 4.8f, 1e-5f);
  EXPECT_EQ(line.points[0].second, 5.0f);
  EXPECT_EQ(f.record[2], "PTEXT 5,5 MODE 1 HEIGHT 0.25 ANGLE 0 JUST 12 NCHC 330 COLOUR 3 \"Speed\"");
}

// "$2" yields a marker alone, and "$5$12$5$12" yields a marker and a line. That makes two SYMBL
// and one PLINE, and no text, because nothing follows the codes.
TEST(Labnot, CodesWithoutTextLeaveOnlyTheSample) {
  PlotFixture f;
  begin(f);
  f.params.LABTXT[0] = "$2";
  f.params.LABTXT[1] = "$5$12$5$12";
  plot::LABNOT(f.lib, f.params);
  EXPECT_EQ(f.lines("SYMBL").size(), 2u);
  EXPECT_EQ(f.lines("PLINE").size(), 1u);
  EXPECT_TRUE(f.lines("PTEXT").empty());
}

// With XTYPE LOG the label at x 100 is placed at its logarithm, 2. The label at 0 is dropped,
// leaving one text.
TEST(Labnot, LabelOnALogarithmicAxisIsPlacedAtItsLogarithm) {
  PlotFixture f;
  begin(f);
  f.params.XTYPE = "LOG";
  f.params.LABTXT[0] = "Resonance";
  f.params.XLAB[0] = 100.0f;
  f.params.YLAB[0] = 4.0f;
  f.params.LABTXT[1] = "Nowhere";  // at 0: no place on a logarithmic axis
  f.params.XLAB[1] = 0.0f;
  plot::LABNOT(f.lib, f.params);
  ASSERT_EQ(f.texts().size(), 1u);
  EXPECT_FLOAT_EQ(f.texts()[0].x, 2.0f);
  EXPECT_EQ(f.texts()[0].text, "Resonance");
}

// On EGA the first note line is at 0.94 and each later line one step lower. The blank fifth line
// is not drawn but keeps its step, so nine texts appear and the tenth lands nine steps down. With
// NCOLR 2 each text carries mode 2 and NCHC 240.
TEST(Labnot, NoteLinesAreNineRasterRowsApart) {
  PlotFixture f;
  begin(f, device::dev::EGA);  // NY 350
  for (int i = 0; i < 10; ++i) f.params.NOTE[i] = "line " + std::to_string(i + 1);
  f.params.NOTE[4] = "";  // a blank line keeps its place
  f.params.NCOLR = 2;
  plot::LABNOT(f.lib, f.params);
  std::vector<RecordedText> t = f.texts();
  ASSERT_EQ(t.size(), 9u);
  EXPECT_EQ(t[0].mode, 2);
  EXPECT_FLOAT_EQ(t[0].y, 0.94f);
  EXPECT_NEAR(t.back().y, 0.64f, 1e-6f);  // 0.94 - 9 * (13 * 9 / 351 / 10)
  EXPECT_EQ(t.back().text, "line 10");
  EXPECT_EQ(t[0].nchc, 240);
}

// The "$4" code becomes a marker recorded at 4.5, 9.4, left of the note column set by XNOTE 0.5.
// Only the text after the code is written.
TEST(Labnot, NoteLegendSitsLeftOfTheNoteColumn) {
  PlotFixture f;
  begin(f);
  f.params.NOTE[0] = "$4Pump A";
  f.params.XNOTE = 0.5f;
  plot::LABNOT(f.lib, f.params);
  ASSERT_EQ(f.record.size(), 2u);
  EXPECT_EQ(f.record[0], "SYMBL 4.5,9.4 ISYM 4");
  EXPECT_EQ(f.texts()[0].text, "Pump A");
  EXPECT_EQ(f.texts()[0].nchc, 100 * f.params.NCOLR + 38);
}

}  // namespace
