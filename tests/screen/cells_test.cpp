/*
 * Tests the cell-level screen calls on a fresh ToolkitFixture: filling, saving and restoring
 * rectangles, writing and reading wrapped text, adapter detection, and framed windows with titles.
 */
#include <gtest/gtest.h>

#include "toolkit_fixture.h"

// The rows 5 and 2 arrive high first and are swapped to 2..5, and column 90 is clipped to 79. The
// cursor ends at row 7, column 0.
TEST(Cells, FilboxClampsAndSwaps) {
  ToolkitFixture t;
  screen::FILBOX(5, 2, 70, 90, 'x', 31);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      const bool inside = r >= 2 && r <= 5 && c >= 70;
      EXPECT_EQ(t.display.video.get(r, c).ch, inside ? 'x' : ' ') << r << "," << c;
    }
  EXPECT_EQ(t.display.video.cursor_row(), 7);  // two below the rectangle
  EXPECT_EQ(t.display.video.cursor_col(), 0);
}

// Mode 0 saves the rectangle and mode 1 restores it. Rows 20..23 come back as 'a', but row 24
// keeps 'b', so the bottom line is not restored.
TEST(Cells, SavboxNeverTouchesTheBottomLine) {
  ToolkitFixture t;
  screen::FILBOX(20, 24, 0, 79, 'a', 7);
  screen::SaveArea area{};
  screen::SAVBOX(20, 24, 0, 79, 0, area.data());
  screen::FILBOX(20, 24, 0, 79, 'b', 7);
  screen::SAVBOX(20, 24, 0, 79, 1, area.data());
  EXPECT_EQ(t.row(20), std::string(80, 'a'));
  EXPECT_EQ(t.row(23), std::string(80, 'a'));
  EXPECT_EQ(t.row(24), std::string(80, 'b'));
}

// Four characters from column 78 put two cells on row 3 and two on row 4 from column 0. READS
// reads back across the same wrap.
TEST(Cells, WritsWrapsPastTheRowEndAndLeavesTheCursorBelow) {
  ToolkitFixture t;
  screen::WRITS(3, 78, 4, 0x1F, "abcd");
  EXPECT_EQ(t.cells(3, 78, 2), "ab");
  EXPECT_EQ(t.cells(4, 0, 2), "cd");
  EXPECT_EQ(t.attr(4, 1), 0x1F);
  EXPECT_EQ(t.display.video.cursor_row(), 4);
  std::string text = screen::READS(3, 78, 4);
  EXPECT_EQ(text, "abcd");
}

// Expected codes: vga 27, ega and ega64 22, cga 20, mono 25, and none 99.
TEST(Cells, AdapterDetection) {
  struct Case {
    const char* name;
    int32_t idev;
  } cases[] = {{"vga", 27}, {"ega", 22}, {"ega64", 22}, {"cga", 20}, {"mono", 25}, {"none", 99}};
  for (const Case& c : cases) {
    ToolkitFixture t("", platform::hardware_for(c.name));
    int32_t idev = screen::GETADP();
    EXPECT_EQ(idev, c.idev) << c.name;
  }
}

// The 15-character title fills columns 33..47 between the bracket bytes at 31 and 50. The frame's
// corners are at row 0 and row 23, column 79. A two-character title moves the brackets in to 38
// and 42.
TEST(Frames, TitleIsCentredBetweenBrackets) {
  ToolkitFixture t;
  screen::FRAMET(31, " M I R A D O X ");
  const std::string top = t.row(0);
  EXPECT_EQ(static_cast<uint8_t>(top[31]), 181);
  EXPECT_EQ(top.substr(33, 15), " M I R A D O X ");
  EXPECT_EQ(static_cast<uint8_t>(top[50]), 198);
  EXPECT_EQ(static_cast<uint8_t>(top[0]), 213);
  EXPECT_EQ(static_cast<uint8_t>(top[79]), 184);
  EXPECT_EQ(static_cast<uint8_t>(t.row(23)[79]), 190);
  EXPECT_EQ(static_cast<uint8_t>(t.row(10)[0]), 179);

  screen::FRAMET(31, "\\ ");
  EXPECT_EQ(static_cast<uint8_t>(t.row(0)[38]), 181);
  EXPECT_EQ(static_cast<uint8_t>(t.row(0)[42]), 198);
}

// With a null area, mode 0 opens the window and mode 1 restores from the toolkit's own area. Codes
// 10 and 11 save into and restore from the caller's area, so opening another window on the
// toolkit's area in between leaves the caller's copy intact.
TEST(Frames, WindowRestoresFromTheRightArea) {
  ToolkitFixture t;
  screen::FILBOX(0, 23, 0, 79, '.', 7);
  screen::WINDOW(5, 10, 5, 20, 112, nullptr, 0);
  EXPECT_EQ(static_cast<uint8_t>(t.row(5)[5]), 213);
  EXPECT_EQ(t.cells(7, 6, 14), std::string(14, ' '));
  screen::WINDOW(5, 10, 5, 20, 112, nullptr, 1);
  EXPECT_EQ(t.cells(5, 0, 30), std::string(30, '.'));

  screen::SaveArea mine{};
  screen::WINDOW(2, 4, 2, 9, 112, mine.data(), 10);
  screen::WINDOW(5, 10, 5, 20, 112, nullptr, 0);  // the toolkit's area, not mine
  screen::WINDOW(2, 4, 2, 9, 112, mine.data(), 11);
  EXPECT_EQ(t.cells(2, 0, 12), std::string(12, '.'));
}

// This toolkit is made without IOINIT, so WINDOW throws ProgramStop.
TEST(Frames, WindowBeforeInitialisationStops) {
  testing_support::ScriptedDisplay d("");
  screen::Toolkit tk(d.video, d.frontend);
  screen::ToolkitScope scope(tk);
  EXPECT_THROW(screen::WINDOW(1, 2, 1, 2, 7, nullptr, 0), screen::ProgramStop);
}
