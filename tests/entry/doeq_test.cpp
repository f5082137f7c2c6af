// The equation generator: its window, its fields, what it writes into the store and the
// messages of refused targets and formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "entry_fixture.h"

namespace {

using entry_test::Session;

// Runs the generator in the editor's window on edited table `t`.
int32_t generate(Session& s, int32_t t) {
  screen::WINDOW(11, 20, 2, 77, screen::colors().IHILIT, nullptr, 0);
  int32_t status = -1;
  entry::DOEQ(s.store, status, t, s.memory);
  return status;
}

// Runs the generator until the script has no keys left (it then waits in a field).
void generate_until_keys_run_out(Session& s, int32_t t) {
  EXPECT_THROW(generate(s, t), platform::ScriptExhausted);
}

TEST(Equation, WindowShowsEveryTextInItsPlace) {
  Session s("");
  s.fill(1, 3, 2);
  generate_until_keys_run_out(s, 1);
  EXPECT_EQ(s.text(12, 25, 30), " GENERATE COLUMN VIA EQUATION ");
  EXPECT_EQ(s.text(13, 3, 15), "Enter Equation:");
  EXPECT_EQ(s.text(14, 3, 7), "D    = ");
  EXPECT_EQ(s.text(15, 10, 55), "D23=Table2,Col3   Use + - * / ^ ()   ex:  D13=D12*5 - 4");
  EXPECT_EQ(s.text(16, 10, 50), "Functions = SIN,COS,TAN,EXP,LN,LOG,ATN,ASN,ACS,SQR");
  EXPECT_EQ(s.text(17, 10, 23), "Use \"I\" for row number.");
  EXPECT_EQ(s.text(19, 25, 31), " F10 to execute    Esc to exit ");
  const screen::ColorSet& k = screen::colors();
  EXPECT_EQ(s.attr(12, 25), k.ITEXT);
  EXPECT_EQ(s.attr(13, 3), k.IHILIT);
  EXPECT_EQ(s.attr(14, 10), k.ITEXT);
  EXPECT_EQ(s.attr(14, 76), k.ITEXT);
  EXPECT_EQ(s.attr(14, 77), k.IHILIT);  // the window's frame
  EXPECT_EQ(s.cursor_row(), 14);        // the target field is edited first
  EXPECT_EQ(s.cursor_col(), 4);
}

TEST(Equation, D13FromD12OnATenRowTable) {
  Session s("13<Enter>D12*5 - 4<F10>");
  s.fill(1, 10, 2);
  EXPECT_EQ(generate(s, 1), 0);
  EXPECT_EQ(s.store.cols(1), 3);
  EXPECT_EQ(s.store.rows(1), 10);
  for (int32_t r = 1; r <= 10; ++r) EXPECT_EQ(s.store.value(1, r, 3), s.store.value(1, r, 2) * 5.0f - 4.0f);
}

TEST(Equation, RowNumberAndFunctionsDownTheColumn) {
  Session squares("12<Enter>i^2<F10>");  // lower case is read as upper case
  squares.fill(1, 6, 2);
  EXPECT_EQ(generate(squares, 1), 0);
  for (int32_t r = 1; r <= 6; ++r) EXPECT_EQ(squares.store.value(1, r, 2), static_cast<float>(r * r));

  Session sines("12<Enter>SIN(D11)<F10>");
  sines.fill(1, 4, 2);
  EXPECT_EQ(generate(sines, 1), 0);
  for (int32_t r = 1; r <= 4; ++r)
    EXPECT_FLOAT_EQ(sines.store.value(1, r, 2), std::sin(static_cast<float>(100 * r + 1)));
}

TEST(Equation, RemembersTargetAndFormulaForTheNextUse) {
  Session s("13<Enter>d12*5 - 4<F10>");
  s.fill(1, 2, 2);
  ASSERT_EQ(generate(s, 1), 0);
  EXPECT_EQ(s.memory.ORIGEQ, "D12*5 - 4");
  EXPECT_EQ(s.memory.target, "13");

  Session next("");
  next.memory = s.memory;
  next.store = s.store;
  generate_until_keys_run_out(next, 1);
  EXPECT_EQ(next.text(14, 4, 3), "13 ");
  EXPECT_EQ(next.text(14, 10, 10), "D12*5 - 4 ");
}

TEST(Equation, AnotherTableTakesTheRowCountOfTheEditedOne) {
  Session longer("21<Enter>I<F10>");
  longer.fill(1, 10, 2);
  longer.fill(2, 30, 1);
  EXPECT_EQ(generate(longer, 1), 0);
  EXPECT_EQ(longer.store.rows(2), 10);
  EXPECT_EQ(longer.store.value(2, 10, 1), 10.0f);

  // An empty table gets zeros, not whatever its cells held before, in the columns the
  // formula does not fill.
  Session empty("23<Enter>D12<F10>");
  empty.fill(1, 10, 2);
  for (int32_t r = 1; r <= 10; ++r) empty.store.without_undo().set_value(2, r, 1, 777.0f);
  EXPECT_EQ(generate(empty, 1), 0);
  EXPECT_EQ(empty.store.rows(2), 10);
  EXPECT_EQ(empty.store.cols(2), 3);
  for (int32_t r = 1; r <= 10; ++r) {
    EXPECT_EQ(empty.store.value(2, r, 1), 0.0f);
    EXPECT_EQ(empty.store.value(2, r, 3), empty.store.value(1, r, 2));
  }
}

TEST(Equation, ReadingALongerTableLengthensTheEditedTable) {
  Session s("13<Enter>D21*2<F10>");
  s.fill(1, 5, 2);
  s.fill(2, 12, 1);
  for (int32_t r = 6; r <= 12; ++r) s.store.without_undo().set_value(1, r, 1, 777.0f);
  EXPECT_EQ(generate(s, 1), 0);
  EXPECT_EQ(s.store.rows(1), 12);
  for (int32_t r = 6; r <= 12; ++r) {
    EXPECT_EQ(s.store.value(1, r, 1), 0.0f);
    EXPECT_EQ(s.store.value(1, r, 3), 2.0f * s.store.value(2, r, 1));
  }
}

// A refused run changes nothing: no new columns of zeros, no cell beyond the columns
// touched.
TEST(Equation, ARefusedFormulaLeavesTheTableAsItWas) {
  Session s("14<Enter>1/0<F10><Esc>");
  s.fill(1, 4, 2);
  s.store.without_undo().set_value(1, 2, 3, 777.0f);
  EXPECT_EQ(generate(s, 1), 1);
  EXPECT_EQ(s.store.cols(1), 2);
  EXPECT_EQ(s.store.rows(1), 4);
  EXPECT_EQ(s.store.value(1, 2, 3), 777.0f);
  for (int32_t r = 1; r <= 4; ++r) EXPECT_EQ(s.store.value(1, r, 4), 0.0f);
}

// A row that cannot be computed stops the run and takes back the rows already
// computed; the cursor goes back to the formula, where the fault is.
TEST(Equation, ARowThatCannotBeComputedLeavesTheTableAsItWas) {
  Session s("12<Enter>1/(I-3)<F10>");
  s.fill(1, 5, 2);
  generate_until_keys_run_out(s, 1);
  EXPECT_EQ(s.text(18, 3, 38), "Math error in row 3: division by zero ");
  for (int32_t r = 1; r <= 5; ++r) EXPECT_EQ(s.store.value(1, r, 2), 100.0f * r + 2.0f);
  EXPECT_EQ(s.cursor_col(), 10);
}

TEST(Equation, RefusedFormulasAreExplainedOnRow18) {
  struct Case {
    const char* formula;
    const char* message;
    int beeps;
  };
  const Case cases[] = {
      {"*3", "Operator cannot be first thing in equation", 1},
      {"D92", "Dij bad in equation at col:  4", 1},
      {"1+(2*D92)", "Dij bad in equation at col:  6", 1},
      {"LN 1", "Illegal operator: LN ", 1},
      {"D12*-3", "Number operators > values+1", 1},
      {"P1", "Problem with parens operator", 1},
      {"((1)", "Parentheses do not balance", 0},
      {"SQR(-1)", "Math error in row 1: bad argument for SQR", 1},
  };
  for (const Case& c : cases) {
    Session s(std::string("13<Enter>") + c.formula + "<F10>");
    s.fill(1, 3, 2);
    generate_until_keys_run_out(s, 1);
    const std::string message = c.message;
    EXPECT_EQ(s.text(18, 3, static_cast<int>(message.size()) + 1), message + " ") << c.formula;
    EXPECT_EQ(s.text(18, 2, 1), " ") << c.formula;  // row 18 is blanked from column 2
    EXPECT_EQ(s.attr(18, 2), screen::colors().IHILIT) << c.formula;
    EXPECT_EQ(s.attr(18, 3), screen::colors().ITEXT) << c.formula;
    EXPECT_EQ(s.beeps(), c.beeps) << c.formula;
    EXPECT_EQ(s.store.value(1, 1, 3), 0.0f) << c.formula;
  }
}

TEST(Equation, RefusedTargetsAreExplainedOnRow16) {
  struct Case {
    const char* target;
    const char* message;
  };
  const Case cases[] = {{"93", "Table must be between 1 and  8"},
                        {"A3", "Table must be between 1 and  8"},  // not table 17
                        {"  ", "Table must be between 1 and  8"},
                        {"17", "Column must be between 1 and 6"},
                        {"10", "Column must be between 1 and 6"}};
  for (const Case& c : cases) {
    Session s(std::string(c.target) + "<Enter>I<F10>");
    s.fill(1, 3, 2);
    generate_until_keys_run_out(s, 1);
    EXPECT_EQ(s.text(16, 3, 30), c.message) << c.target;
    EXPECT_EQ(s.beeps(), 1) << c.target;
    EXPECT_EQ(s.cursor_row(), 14) << c.target;
    EXPECT_EQ(s.cursor_col(), 4) << c.target;
    EXPECT_EQ(s.store.cols(1), 2) << c.target;
  }
}

TEST(Equation, FieldKeys) {
  // Up in the formula field beeps; Left from its first cell goes back to the target;
  // Esc leaves without doing anything.
  Session s("13<Enter><Up><S-Tab><Esc>");
  s.fill(1, 3, 2);
  EXPECT_EQ(generate(s, 1), 1);
  EXPECT_EQ(s.beeps(), 1);
  EXPECT_EQ(s.store.cols(1), 2);

  // F10 straight from the target field executes.
  Session f10("13<Enter>I<S-Tab><F10>");
  f10.fill(1, 3, 2);
  EXPECT_EQ(generate(f10, 1), 0);
  EXPECT_EQ(f10.store.value(1, 3, 3), 3.0f);
}

// Through the editor's F7: the page is drawn again from row 1, column 1.
TEST(Equation, EditorF7GeneratesAndRedrawsThePage) {
  Session s("<F7>13<Enter>D12*5 - 4<F10>");
  s.fill(1, 10, 2);
  s.edit_until_keys_run_out(1);
  EXPECT_EQ(s.store.cols(1), 3);
  EXPECT_EQ(s.text(3, 28, 12), "  506.000000");  // 5 * 102 - 4
  EXPECT_EQ(s.text(14, 3, 1), " ");               // the window is gone
  EXPECT_EQ(s.cursor_row(), 3);
  EXPECT_EQ(s.cursor_col(), 2);
}

// A formula refused at row 3 leaves the column as it was, and the cell under the
// cursor stores back its own old value when the editor is left.
TEST(Equation, EditorKeepsTheTableWhenARunIsRefused) {
  Session s("<Tab><F7>12<Enter>1/(I-3)<F10><Esc><F10>");
  s.fill(1, 5, 2);
  s.edit(1);
  for (int32_t r = 1; r <= 5; ++r) EXPECT_EQ(s.store.value(1, r, 2), 100.0f * r + 2.0f);
}

}  // namespace
