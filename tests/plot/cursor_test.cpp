// Placing labels and the note block with the cross-hair, through the recording back end.
#include <gtest/gtest.h>

#include <map>

#include "plot_fixture.h"

namespace {

// Page and grid the same, so one pixel step is (window width) / 640 data units.
void begin(PlotFixture& f, float xmin, float xmax, float ymin, float ymax) {
  begin_recorded_axes(f);
  plot::SETPAG(f.lib, 0, 1, 0, 1);
  plot::SETGRD(f.lib, 0, 1, 0, 1);
  plot::SETWIN(f.lib, xmin, xmax, ymin, ymax);
  for (auto& line : f.params.NOTE) line = "";
  f.record.clear();
}

// Everything drawn for the interaction is drawn in XOR and drawn again to erase it.
void expect_xor_balanced(const PlotFixture& f) {
  std::map<std::string, int> drawn;
  for (const std::string& l : f.record)
    if (l.find(" XOR") != std::string::npos) ++drawn[l];
  for (const auto& [line, n] : drawn) EXPECT_EQ(n % 2, 0) << line;
}

TEST(Cursor, LabelOnALogAxisIsStoredAsADataValue) {
  PlotFixture f("444444<Enter>y");
  begin(f, 0.0f, 6.4f, 0.0f, 10.0f);
  f.params.XTYPE = "LOG";
  f.params.LABTXT[0] = "Peak";
  f.params.LCURS[0] = true;
  plot::LABNOT(f.lib, f.params);
  EXPECT_FALSE(f.params.LCURS[0]);
  EXPECT_NEAR(f.params.XLAB[0], 100.0f, 1e-3f);  // plotted X = 3.2 - 120 steps of 0.01 = 2
  EXPECT_FLOAT_EQ(f.params.YLAB[0], 5.0f);
  expect_xor_balanced(f);
  EXPECT_EQ(f.texts().back().text, "Peak");  // the label itself, drawn normally
  EXPECT_FALSE(f.texts().back().xor_mode);
  EXPECT_TRUE(f.display.frontend.finished());
}

TEST(Cursor, AnsweringNoShowsThePromptsAgainFromWhereTheCursorWas) {
  PlotFixture f("<Right><Right><Enter>n<Up><Enter>Y");
  begin(f, 0.0f, 640.0f, 0.0f, 480.0f);
  f.params.LABTXT[0] = "Valve";
  f.params.LCURS[0] = true;
  plot::LABNOT(f.lib, f.params);
  EXPECT_FLOAT_EQ(f.params.XLAB[0], 322.0f);
  EXPECT_FLOAT_EQ(f.params.YLAB[0], 241.0f);
  int prompts = 0;
  for (const RecordedText& t : f.texts())
    if (t.text == "Move cursor to start of label:Valve") {
      ++prompts;
      EXPECT_EQ(t.mode, 5);
      EXPECT_TRUE(t.xor_mode);
    }
  EXPECT_EQ(prompts, 4);  // drawn and erased in each of the two rounds
  expect_xor_balanced(f);
}

TEST(Cursor, SecondLabelStartsWhereTheFirstWasAccepted) {
  PlotFixture f("8<Enter>y<Enter>y");
  begin(f, 0.0f, 640.0f, 0.0f, 480.0f);
  for (int i : {0, 3}) {
    f.params.LABTXT[i] = "Label";
    f.params.LCURS[i] = true;
  }
  plot::LABNOT(f.lib, f.params);
  EXPECT_FLOAT_EQ(f.params.YLAB[0], 260.0f);
  EXPECT_FLOAT_EQ(f.params.XLAB[3], f.params.XLAB[0]);
  EXPECT_FLOAT_EQ(f.params.YLAB[3], f.params.YLAB[0]);
}

TEST(Cursor, BoxGrowsAndShrinksButNeverBelowZero) {
  PlotFixture f("SBs<Enter>y");
  begin(f, 0.0f, 100.0f, 0.0f, 100.0f);
  f.params.NOTE[0] = "Note";
  f.params.NCURS = true;
  plot::LABNOT(f.lib, f.params);
  std::vector<float> half_widths;
  for (const RecordedLine& l : f.plines())
    if (l.n == 5) half_widths.push_back(l.points[1].first - 50.0f);
  // B draws a box of 0.1 (drawn, then erased when s makes it 0.09).
  ASSERT_EQ(half_widths.size(), 4u);
  EXPECT_NEAR(half_widths[0], 10.0f, 1e-4f);
  EXPECT_NEAR(half_widths[2], 9.0f, 1e-4f);
  EXPECT_FALSE(f.params.NCURS);
  EXPECT_FLOAT_EQ(f.params.XNOTE, 0.5f);
  EXPECT_FLOAT_EQ(f.params.YNOTE, 0.5f);
  expect_xor_balanced(f);
}

TEST(Cursor, PaperDevicesKeepTheStoredPlaceAndTheMark) {
  PlotFixture f;
  begin_recorded_axes(f, 2808);
  plot::SETWIN(f.lib, 0, 10, 0, 10);
  f.params.LABTXT[0] = "Flow";
  f.params.LCURS[0] = true;
  f.record.clear();
  plot::LABNOT(f.lib, f.params);
  EXPECT_TRUE(f.params.LCURS[0]);
  ASSERT_EQ(f.texts().size(), 1u);
  EXPECT_FLOAT_EQ(f.texts()[0].x, 5.0f);
}

}  // namespace
