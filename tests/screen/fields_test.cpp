/*
 * Tests the formatted writers WRITI, WRITF and WRITGN, the width checks that stop the program, and
 * the helpers LJUST and UPCASE.
 */
#include <gtest/gtest.h>

#include "toolkit_fixture.h"

// 123 does not fit I2 and shows asterisks. "  42" from I4 is padded on the right to six cells, and
// a negative width drops the leading blanks first. 2.25 in F5.1 rounds to 2.3.
TEST(Fields, WritersFormatJustifyAndOverflow) {
  ToolkitFixture t;
  screen::WRITI(1, 0, 2, 7, 123, "(I2)");
  EXPECT_EQ(t.cells(1, 0, 2), "**");
  screen::WRITI(2, 0, 6, 7, 42, "(I4)");
  EXPECT_EQ(t.cells(2, 0, 6), "  42  ");
  screen::WRITI(3, 0, -4, 7, 42, "(I4)");
  EXPECT_EQ(t.cells(3, 0, 4), "42  ");
  screen::WRITF(4, 0, -5, 7, 2.25f, "(F5.1)");
  EXPECT_EQ(t.cells(4, 0, 5), "2.3  ");
}

// 1234.5 is printed fixed, but 10000 and 12345 are scientific. 0.01 is scientific, yet 1e-25
// prints as a fixed zero.
TEST(Fields, GeneralFormChoosesFixedOrScientific) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{1234.5f, " 1234.500000"}, {12345.0f, " 1.23450E+04"}, {0.0f, "    0.000000"},
               {0.01f, " 1.00000E-02"},   {-2.5f, "   -2.500000"},  {1e-25f, "    0.000000"},
               {10000.0f, " 1.00000E+04"}};
  ToolkitFixture t;
  for (const Case& c : cases) {
    screen::WRITGN(0, 0, 12, 7, c.value);
    EXPECT_EQ(t.cells(0, 0, 12), c.text) << c.value;
  }
  screen::WRITGN(0, 0, -12, 7, 1.5f);
  EXPECT_EQ(t.cells(0, 0, 12), "1.500000    ");
}

// Width 16 stops WRITF with its message, and WRITGN refuses width 11 though it accepts 12.
TEST(Fields, WidthChecksStopTheProgram) {
  ToolkitFixture t;
  try {
    screen::WRITF(0, 0, 16, 7, 1.0f, "(F5.1)");
    FAIL();
  } catch (const screen::ProgramStop& s) {
    EXPECT_STREQ(s.what(), "NCH TOO BIG IN WRITF");
  }
  EXPECT_THROW(screen::WRITGN(0, 0, 11, 7, 1.0f), screen::ProgramStop);
}

// LJUST moves leading blanks to the end and leaves an all-blank string as it is. UPCASE changes
// only the letters.
TEST(Fields, LjustAndUpcase) {
  std::string s = "   ab";
  screen::LJUST(s, 5);
  EXPECT_EQ(s, "ab   ");
  s = "     ";
  screen::LJUST(s, 5);
  EXPECT_EQ(s, "     ");
  EXPECT_EQ(screen::UPCASE("abz09_Q"), "ABZ09_Q");
}
