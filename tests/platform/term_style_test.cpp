// Attribute bytes to colours: the PC text attribute in colour and monochrome modes, and
// how a look becomes a curses colour pair with eight, sixteen or no colours.
#include <gtest/gtest.h>

#include <set>

#include "platform/png.h"
#include "platform/term_frontend.h"

namespace platform {
namespace {

TEST(CellLook, ColourAttributes) {
  struct Case {
    uint8_t attr;
    CellLook look;
  } cases[] = {
      {0x07, {7, 0, false, false}},   // normal grey on black
      {0x1F, {15, 1, false, false}},  // bright white on blue (the default background fill)
      {0x75, {5, 7, false, false}},   // magenta on grey (the highlight set)
      {0x5A, {10, 5, false, false}},  // bright green on magenta
      {0x9E, {14, 1, false, true}},   // blink bit: yellow on blue, blinking
      {0xF0, {0, 7, false, true}},    // blink bit is not a bright background
  };
  for (const Case& c : cases) EXPECT_EQ(cell_look(c.attr, false), c.look) << int(c.attr);
}

TEST(CellLook, MonochromeAttributes) {
  struct Case {
    uint8_t attr;
    CellLook look;
  } cases[] = {
      {7, {7, 0, false, false}},     {15, {15, 0, false, false}},   // normal, bright
      {1, {7, 0, true, false}},      {9, {15, 0, true, false}},     // underlined
      {112, {0, 7, false, false}},   {0, {0, 0, false, false}},     // reverse, hidden
      {0x87, {7, 0, false, true}},   {0x17, {7, 0, false, false}},  // blink; other = normal
  };
  for (const Case& c : cases) EXPECT_EQ(cell_look(c.attr, true), c.look) << int(c.attr);
}

TEST(TermStyle, SixteenColoursUseOnePairPerCombination) {
  std::set<int> pairs;
  for (int fg = 0; fg < 16; ++fg)
    for (int bg = 0; bg < 16; ++bg) {
      TermStyle s = term_style(CellLook{uint8_t(fg), uint8_t(bg)}, ColourDepth::Sixteen);
      EXPECT_FALSE(s.bold);
      EXPECT_GE(s.pair, 1);
      EXPECT_LE(s.pair, 256);
      pairs.insert(s.pair);
    }
  EXPECT_EQ(pairs.size(), 256u);
}

TEST(TermStyle, EightColoursShowBrightAsBold) {
  TermStyle bright = term_style(cell_look(0x1F, false), ColourDepth::Eight);
  TermStyle dim = term_style(cell_look(0x17, false), ColourDepth::Eight);
  EXPECT_TRUE(bright.bold);
  EXPECT_FALSE(dim.bold);
  EXPECT_EQ(bright.pair, dim.pair);  // white and grey on blue share a pair
  EXPECT_LE(term_style(CellLook{15, 7}, ColourDepth::Eight).pair, 64);
  TermStyle blink = term_style(cell_look(0x9E, false), ColourDepth::Eight);
  EXPECT_TRUE(blink.blink);
}

TEST(TermStyle, WithoutColoursBackgroundsBecomeReverse) {
  EXPECT_EQ(term_style(cell_look(0x07, false), ColourDepth::None), TermStyle{});
  TermStyle bar = term_style(cell_look(0x75, false), ColourDepth::None);
  EXPECT_TRUE(bar.reverse);
  EXPECT_EQ(bar.pair, 0);
  EXPECT_TRUE(term_style(cell_look(1, true), ColourDepth::None).underline);
}

TEST(TermStyle, PcColoursMapToTerminalColours) {
  // PC: black blue green cyan red magenta brown grey; ANSI: black red green yellow blue
  // magenta cyan white.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(ansi_colour(uint8_t(pc)), expected[pc]) << pc;
}

TEST(TermStyle, PaletteIsThePcPalette) {
  EXPECT_EQ(kPcPalette[0], 0x000000u);
  EXPECT_EQ(kPcPalette[1], 0x0000AAu);
  EXPECT_EQ(kPcPalette[6], 0xAA5500u);  // brown, not dark yellow
  EXPECT_EQ(kPcPalette[10], 0x55FF55u);
  EXPECT_EQ(kPcPalette[15], 0xFFFFFFu);
}

TEST(SmallTerminal, NoticeOnlyWhenTheScreenDoesNotFit) {
  EXPECT_EQ(small_terminal_notice(80, 25), "");
  EXPECT_EQ(small_terminal_notice(132, 50), "");
  EXPECT_EQ(small_terminal_notice(70, 25), "Terminal is 70x25: MIRADOX needs 80x25");
  EXPECT_NE(small_terminal_notice(80, 24), "");
}

}  // namespace
}  // namespace platform
