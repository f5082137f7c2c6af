/*
 * Drives the field editor with scripted keys through PUTITF, EDFLD, PUTITI and PUTYN. The tests
 * check how the first key replaces the field, how movement, Ins, Del and Ctrl-End edit it, and
 * which code each leaving key returns. They also check the attributes and values left behind, and
 * how refused input beeps and is edited again.
 */
#include <gtest/gtest.h>

#include "toolkit_fixture.h"

namespace {
// A real field of 6 cells at row 3, column 10, showing `shown`, edited with `keys`.
float edit_real(std::string_view keys, std::string_view shown, int32_t& ikey, int* beeps = nullptr) {
  ToolkitFixture t(keys);
  screen::WRITS(3, 10, 6, 87, shown);
  float value = -99.0f;
  ikey = screen::PUTITF(3, 10, 6, 127, 90, value);
  if (beeps) *beeps = t.display.frontend.beeps();
  return value;
}
}  // namespace

// A first printable key clears the field, while a movement key first keeps the text for
// correcting. From End, three BS steps land on the point, which 9 overwrites to give 1295. Right
// then Del removes the 2 to give 1.5, and Ins puts 3 in front to give 312.5. Enter returns 13 and
// Down returns 80.
TEST(EditField, FirstKeyReplacesMovementCorrects) {
  int32_t ikey = 0;
  EXPECT_FLOAT_EQ(edit_real("7<Enter>", "12.5  ", ikey), 7.0f);
  EXPECT_EQ(ikey, 13);
  EXPECT_FLOAT_EQ(edit_real("<Right>7<Enter>", "12.5  ", ikey), 17.5f);
  EXPECT_FLOAT_EQ(edit_real("<End><BS><BS><BS>9<Down>", "12.5  ", ikey), 1295.0f);  // BS only moves
  EXPECT_EQ(ikey, 80);
  EXPECT_FLOAT_EQ(edit_real("<Right><Del><Enter>", "12.5  ", ikey), 1.5f);
  EXPECT_FLOAT_EQ(edit_real("<Ins>3<Enter>", "12.5  ", ikey), 312.5f);
  EXPECT_FLOAT_EQ(edit_real("<C-End>4<Enter>", "12.5  ", ikey), 4.0f);
}

// Tab and Right leave only from the end of the text, and Left leaves from the start. Tab and Right
// share 77, and Left and S-Tab share 75.
TEST(EditField, ExitKeys) {
  struct Case {
    const char* keys;
    int32_t ikey;
  } cases[] = {{"<End><Tab>", 77}, {"<End><Right>", 77}, {"<Left>", 75}, {"<S-Tab>", 75},
               {"<F10>", 68},      {"<PgDn>", 81},       {"<Up>", 72},   {"<Esc>", 27}};
  for (const Case& c : cases) {
    int32_t ikey = 0;
    edit_real(c.keys, "12.5  ", ikey);
    EXPECT_EQ(ikey, c.ikey) << c.keys;
  }
}

// Esc returns its code and keeps the caller's 3, even though the field shows letters. "x" is
// refused with one beep and the field is edited again until 5 is accepted, and 1e99 is refused the
// same way.
TEST(EditField, EscKeepsTheValueAndBadInputIsEditedAgain) {
  ToolkitFixture t("<Esc>");
  float value = 3.0f;
  int32_t ikey = 0;
  screen::WRITS(3, 10, 6, 87, "abc   ");
  EXPECT_EQ(screen::PUTITF(3, 10, 6, 127, 90, value), screen::exitkey::Esc);
  EXPECT_FLOAT_EQ(value, 3.0f);

  int beeps = 0;
  EXPECT_FLOAT_EQ(edit_real("x<Enter>5<Enter>", "1     ", ikey, &beeps), 5.0f);
  EXPECT_EQ(beeps, 1);
  EXPECT_FLOAT_EQ(edit_real("1e99<Enter>2<Enter>", "1     ", ikey, &beeps), 2.0f);  // no infinity
}

// EDFLD is called twice. Leaving unchanged gives the field its entry attribute 87 again, and
// typing 5 gives attribute 90 and a left-justified "5".
TEST(EditField, AttributesAfterEditing) {
  ToolkitFixture t("<Enter>5<Enter>");
  screen::WRITS(3, 10, 6, 87, "12.5  ");
  EXPECT_EQ(screen::EDFLD(3, 10, 6, 127, 90), screen::exitkey::Return);
  EXPECT_EQ(t.attr(3, 12), 87);  // unchanged: entry attribute back
  EXPECT_EQ(screen::EDFLD(3, 10, 6, 127, 90), screen::exitkey::Return);
  EXPECT_EQ(t.attr(3, 12), 90);  // changed: done attribute
  EXPECT_EQ(t.cells(3, 10, 6), "5     ");
}

// In a three-cell field, 3, 4 and 5 all land in the last cell, each with a beep, so the field ends
// as "125".
TEST(EditField, TypingPastTheEndOverwritesTheLastCell) {
  ToolkitFixture t("12345<Enter>");
  screen::WRITS(3, 10, 3, 87, "   ");
  EXPECT_EQ(screen::EDFLD(3, 10, 3, 127, 90), screen::exitkey::Return);
  EXPECT_EQ(t.cells(3, 10, 3), "125");
  EXPECT_EQ(t.display.frontend.beeps(), 3);
}

// PUTITI truncates toward zero, so 2.9 gives 2 and -2.9 gives -2, and Esc keeps -2. PUTYN refuses
// "x" and returns 'y' upper-cased.
TEST(EditField, IntegersTruncateAndYesNoInsists) {
  ToolkitFixture t("2.9<Enter>-2.9<Enter><Esc>");
  int32_t ival = 0;
  EXPECT_EQ(screen::PUTITI(1, 0, 5, 127, 90, ival), screen::exitkey::Return);
  EXPECT_EQ(ival, 2);
  EXPECT_EQ(screen::PUTITI(1, 0, 5, 127, 90, ival), screen::exitkey::Return);
  EXPECT_EQ(ival, -2);
  EXPECT_EQ(screen::PUTITI(1, 0, 5, 127, 90, ival), screen::exitkey::Esc);
  EXPECT_EQ(ival, -2);

  ToolkitFixture yn("x<Enter>y<Enter>");
  char ans = 0;
  EXPECT_EQ(screen::PUTYN(2, 0, 1, 127, 90, ans), screen::exitkey::Return);
  EXPECT_EQ(ans, 'Y');
  EXPECT_EQ(yn.display.frontend.beeps(), 3);  // the refusal, and a short one per key in the last cell
}
