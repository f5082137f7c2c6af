/*
 * Drives the toolkit's key readers from key scripts and checks the codes they return, how the Y/N
 * questions answer and echo, and where HITKEY writes its line.
 */
#include <gtest/gtest.h>

#include "toolkit_fixture.h"

TEST(Keys, GetkeyGivesScanCodesOfKeysWithoutCharacter) {
  ToolkitFixture t("a<F1>;<Down>");
  uint8_t ch = 0;
  // F1 and Down have no character, so GETKEY gives their scan codes; ';' is character 59, the same
  // as F1's code.
  const uint8_t expected[] = {'a', 59, 59, 80};
  for (uint8_t e : expected) {
    ch = screen::GETKEY();
    EXPECT_EQ(ch, e);
  }
}

TEST(Keys, GetscnTellsF1FromSemicolon) {
  ToolkitFixture t("<F1>;");
  // GETSCN keeps the two apart: character 0 with scan code 59, then ';' with scan code 0.
  EXPECT_EQ(screen::GETSCN(), (platform::Key{0, 59}));
  EXPECT_EQ(screen::GETSCN(), (platform::Key{';', 0}));
}

TEST(Keys, PolkeyTakesAWaitingKeyAndNeverWaits) {
  ToolkitFixture t("q<F10>");
  EXPECT_EQ(screen::POLKEY(), std::optional<uint8_t>('q'));
  EXPECT_EQ(screen::POLKEY(), std::optional<uint8_t>(68));
  EXPECT_EQ(screen::POLKEY(), std::nullopt);
  EXPECT_TRUE(t.display.frontend.finished());
}

TEST(Keys, AskynInsistsOnYOrN) {
  ToolkitFixture t("xn");
  char ans = screen::ASKYN();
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
  char ans = screen::ASKYNE();
  EXPECT_EQ(ans, 'Y');
  EXPECT_EQ(t.row(4)[10], 'y');
}

TEST(Keys, HitkeyWritesItsLineBelowTheLastOutput) {
  ToolkitFixture t("q");
  screen::WRITS(5, 3, 3, 7, "abc");
  screen::HITKEY();
  // Output ended on row 5, so the prompt starts at column 0 of row 6.
  EXPECT_EQ(t.cells(6, 0, 15), " Hit any key...");
  EXPECT_TRUE(t.display.frontend.finished());
}
