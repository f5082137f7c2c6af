// "GENERATE COLUMN VIA EQUATION": the target and formula fields, and filling the target
// column row by row with the formula's value.
#include <algorithm>

#include "entry/entry.h"
#include "entry/formula.h"
#include "entry/table_shape.h"
#include "screen/screen.h"
#include "util/format.h"

namespace entry {
namespace {

using detail::FormulaError;

constexpr int32_t kFieldRow = 14, kTargetCol = 4, kTargetWidth = 3, kFormulaCol = 10;

void draw_equation_screen(const EquationMemory& memory) {
  const screen::ColorSet& k = screen::colors();
  screen::WRITS(12, 25, k.ITEXT, " GENERATE COLUMN VIA EQUATION ");
  screen::WRITS(13, 3, k.IHILIT, "Enter Equation:");
  screen::WRITS(14, 3, k.IHILIT, "D");
  screen::WRITS(kFieldRow, kTargetCol, kTargetWidth, k.ITEXT, memory.target.view());
  screen::WRITS(14, 7, k.IHILIT, " = ");
  screen::WRITS(kFieldRow, kFormulaCol, detail::kFormulaWidth, k.ITEXT, "");
  screen::WRITS(kFieldRow, kFormulaCol, detail::kFormulaWidth, k.ITEXT, memory.ORIGEQ.view());
  screen::WRITS(15, 10, k.IHILIT, "D23=Table2,Col3   Use + - * / ^ ()   ex:  D13=D12*5 - 4");
  screen::WRITS(16, 10, k.IHILIT, "Functions = SIN,COS,TAN,EXP,LN,LOG,ATN,ASN,ACS,SQR");
  screen::WRITS(17, 10, k.IHILIT, "Use \"I\" for row number.");
  screen::WRITS(19, 25, k.ITEXT, " F10 to execute    Esc to exit ");
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Three target characters: "13" is table 1, column 3; "113" (a third digit) is table 11,
// column 3. A character that is not a digit makes its part invalid (0), so that a slip
// such as "A3" is refused instead of naming table 17.
void target_of(std::string_view digits, int32_t& T, int32_t& C) {
  const char a = digits[0], b = digits[1], c = digits[2];
  if (is_digit(c)) {
    T = is_digit(a) && is_digit(b) ? 10 * (a - '0') + (b - '0') : 0;
    C = c - '0';
  } else {
    T = is_digit(a) ? a - '0' : 0;
    C = is_digit(b) ? b - '0' : 0;
  }
}

// Refuses a target outside the store on row 16; true when it is acceptable.
bool target_accepted(const data::TableStore& store, int32_t T, int32_t C) {
  const int32_t ITEXT = screen::colors().ITEXT;
  if (T < 1 || T > store.MAXTAB) {
    screen::BEEP();
    screen::WRITS(16, 3, ITEXT, "Table must be between 1 and ");
    screen::WRITI(16, 31, 2, ITEXT, store.MAXTAB, "(I2)");
    return false;
  }
  if (C < 1 || C > store.MAXCOL) {
    screen::BEEP();
    screen::WRITS(16, 3, ITEXT, "Column must be between 1 and ");
    screen::WRITI(16, 32, 1, ITEXT, store.MAXCOL, "(I1)");
    return false;
  }
  return true;
}

// Console messages are free-form lines: each starts with the blank of a free-form record.
void free_line(std::initializer_list<util::Item> items) {
  for (const std::string& line : util::free_form(items)) screen::console_line(line);
}

// The store says a table holds more rows than it can: nothing sensible can be done.
void program_problem(int32_t ITSORC, int32_t rows) {
  free_line({std::string_view(" Program problem.")});
  free_line({std::string_view(" ITSORC NROW="), ITSORC, rows});
  free_line({std::string_view(" Hit any key..")});
  screen::BEEPKY();
}

enum class Outcome { Generated, BadTarget, Refused, Abandoned };

// The largest row count of any table: no run can reach further down the target column.
int32_t longest_table(const data::TableStore& store) {
  int32_t rows = 0;
  for (int32_t t = 1; t <= store.MAXTAB; ++t) rows = std::max(rows, store.rows(t));
  return rows;
}

Outcome run_formula(data::TableEdit edit, int32_t ITABLE, int32_t T, int32_t C, std::string_view ORIGEQ);

// Executes the fields' target and formula. BadTarget and Refused: the user is to correct
// the target or the formula. A run that does not generate the column leaves the tables
// as they were; one that does is one change to take back.
Outcome execute(data::TableStore& store, int32_t ITABLE, EquationMemory& memory) {
  std::string target, formula;
  target = screen::READS(kFieldRow, kTargetCol, kTargetWidth);
  formula = screen::READS(kFieldRow, kFormulaCol, detail::kFormulaWidth);
  memory.ORIGEQ = screen::UPCASE(formula);
  memory.target = target;
  const std::string_view ORIGEQ = memory.ORIGEQ.view();

  int32_t T = 0, C = 0;
  target_of(target, T, C);
  if (!target_accepted(store, T, C)) return Outcome::BadTarget;
  data::TableEdit edit = store.undo.begin(store, {T, 1, C});
  // Kept whole before the first row is computed, so the rows written one by one are kept
  // once.
  edit.keep(T, {.r1 = 1, .r2 = std::max(longest_table(store), store.rows(T)), .c1 = C, .c2 = C});
  const Outcome outcome = run_formula(edit, ITABLE, T, C, ORIGEQ);
  if (outcome == Outcome::Generated) store.undo.commit(store);
  else store.undo.cancel(store);
  return outcome;
}

Outcome run_formula(data::TableEdit edit, int32_t ITABLE, int32_t T, int32_t C, std::string_view ORIGEQ) {
  const data::TableStore& store = edit.store();
  // The counts are set before any row is computed and stay if the formula is refused.
  detail::reshape_table(edit, T, store.rows(ITABLE), std::max(store.cols(T), C));

  int32_t ITSORC = 0;
  float value = 0.0f;
  FormulaError error;
  if (detail::evaluate_formula(ORIGEQ, store, 1, value, error, ITSORC) != 0) {
    detail::show_formula_error(error, 1);
    return Outcome::Refused;
  }
  edit.set_value(T, 1, C, value);

  if (ITSORC == 0) ITSORC = ITABLE;
  if (store.rows(ITSORC) > store.MAXROW) {
    program_problem(ITSORC, store.rows(ITSORC));
    return Outcome::Abandoned;
  }
  // A formula that reads a longer table lengthens the edited table.
  if (T == ITABLE && store.rows(ITSORC) > store.rows(T))
    detail::reshape_table(edit, T, store.rows(ITSORC), store.cols(T));

  for (int32_t i = 2; i <= store.rows(T); ++i) {
    if (detail::evaluate_formula(ORIGEQ, store, i, value, error, ITSORC) != 0) {
      detail::show_formula_error(error, i);
      return Outcome::Refused;
    }
    edit.set_value(T, i, C, value);
  }
  return Outcome::Generated;
}

}  // namespace

void DOEQ(data::TableStore& store, int32_t& ISTAT, int32_t ITABLE, EquationMemory& memory) {
  const screen::HelpScreen help_screen("equation");
  draw_equation_screen(memory);
  const screen::ColorSet& k = screen::colors();
  bool on_target = true;
  for (;;) {
    int32_t key = 0;
    std::string text;
    if (on_target) {
      key = screen::GETFLD(kFieldRow, kTargetCol, kTargetWidth, k.ITEXT, k.IDONE, text);
      if (key == screen::exitkey::Esc) break;
      if (key != screen::exitkey::F10) {
        on_target = false;
        continue;
      }
    } else {
      key = screen::GETFLD(kFieldRow, kFormulaCol, detail::kFormulaWidth, k.ITEXT, k.IDONE, text);
      if (key == screen::exitkey::Esc) break;
      if (key == screen::exitkey::Left) on_target = true;
      if (key != screen::exitkey::F10) {
        if (key != screen::exitkey::Left) screen::BEEP();
        continue;
      }
    }
    switch (execute(store, ITABLE, memory)) {
      case Outcome::Generated: ISTAT = 0; return;
      case Outcome::Abandoned: ISTAT = 1; return;
      case Outcome::BadTarget: on_target = true; break;
      case Outcome::Refused: on_target = false; break;
    }
  }
  ISTAT = 1;
}

}  // namespace entry
