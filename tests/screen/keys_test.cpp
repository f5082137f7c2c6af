#include <gtest/gtest.h>

#include "toolkit_fixture.h"

TEST(Keys, GetkeyGivesScanCodesOfKeysWithoutCharacter) {
  ToolkitFixture t("a<F1>;<Down>");
  uint8_t ch = 0;
  const uint8_t expected[] = {'a', 59, 59, 80};
  for (uint8_t e : expected) {
    screen::GETKEY(ch);
    EXPECT_EQ(ch, e);
  }
}

TEST(Keys, GetscnTellsF1FromSemicolon) {
  ToolkitFixture t("<F1>;");
  uint8_t ch = 1, scan = 1;
  screen::GETSCN(ch, scan);
  EXPECT_EQ(ch, 0);
  EXPECT_EQ(scan, 59);
  screen::GETSCN(ch, scan);
  EXPECT_EQ(ch, ';');
  EXPECT_EQ(scan, 0);
}

TEST(Keys, AskynInsistsOnYOrN) {
  ToolkitFixture t("xn");
  char ans = 0;
  screen::ASKYN(ans);
  EXPECT_EQ(ans, 'N');
  EXPECT_EQ(t.display.frontend.beeps(), 1);
  int error_lines = 0;
  for (int r = 0; r < 25; ++r)
    if (t.row(r).find(" ***** ERROR - must answer Y or N - please re-enter ==> ") == 0) ++error_lines;
  EXPECT_EQ(error_lines, 1);
}

TEST(Keys, AskyneEchoesTheFirstKey) {
  ToolkitFixture t("y");
  screen::SETCUR(4, 10);
  char ans = 0;
  screen::ASKYNE(ans);
  EXPECT_EQ(ans, 'Y');
  EXPECT_EQ(t.row(4)[10], 'y');
}

TEST(Keys, HitkeyWritesItsLineBelowTheLastOutput) {
  ToolkitFixture t("q");
  screen::WRITS(5, 3, 3, 7, "abc");
  screen::HITKEY();
  EXPECT_EQ(t.cells(6, 0, 15), " Hit any key...");
  EXPECT_TRUE(t.display.frontend.finished());
}
