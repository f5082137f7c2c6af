// The formula interpreter alone: values, precedence and every refusal.
#include <gtest/gtest.h>

#include <cmath>

#include "data/store.h"
#include "entry/formula.h"

namespace {

using entry::detail::evaluate_formula;
using entry::detail::FormulaError;

// Table 1 gets 10 rows where column 1 holds r-1 and column 2 holds r/2, so at row 3 "D11" reads 2
// and "D12" reads 1.5, and "D12*5 - 4" gives 3.5; the other tables stay empty with no rows.
struct FormulaFixture : ::testing::Test {
  FormulaFixture() {
    store.obtain(8, 50, 6);
    store.without_undo().clear_all();
    store.without_undo().set_counts(1, 10, 2);
    for (int32_t r = 1; r <= 10; ++r) {
      store.without_undo().set_value(1, r, 1, static_cast<float>(r - 1));
      store.without_undo().set_value(1, r, 2, 0.5f * static_cast<float>(r));
    }
  }
  // ITSORC is cleared before each call so that a formula without a table reference, which must
  // leave 0, does not show the table number left by an earlier case.
  int32_t run(std::string_view formula, int32_t row, float& value, FormulaError& error) {
    ITSORC = 0;
    return evaluate_formula(formula, store, row, value, error, ITSORC);
  }
  data::TableStore store;
  int32_t ITSORC = 0;
};

struct ValueCase {
  const char* formula;
  int32_t row;
  double expected;
};

TEST_F(FormulaFixture, ValuesFollowThePrecedenceOfTheInterpreter) {
  // The values pin the grammar: "-2^2" is -4, so the sign binds looser than the power; "2^3^2" is
  // 64, so powers chain left to right as (2^3)^2; "8/2/2" is 2.
  const ValueCase cases[] = {
      {"I", 3, 3},           {"I^2", 4, 16},          {"-2^2", 1, -4},
      {"2^3^2", 1, 64},      {"1+2*3", 1, 7},         {"(1+2)*3", 1, 9},
      {"10/4-1", 1, 1.5},    {"2*3^2", 1, 18},        {"-2*3+10", 1, 4},
      {"8/2/2", 1, 2},       {"((2))", 1, 2},         {"2*(3+(4-1))", 1, 12},
      {"--3", 1, 3},         {"+5-2", 1, 3},          {"D12*5 - 4", 3, 3.5},
      {"D12 + D11", 4, 5},   {"1E2+1", 1, 101},
      {".5*4", 1, 2},        {"SIN(0)", 1, 0},        {"LN(1)", 1, 0},
      {"COS(0)", 1, 1},      {"TAN(0)", 1, 0},        {"EXP(1)", 1, std::exp(1.0)},
      {"LOG(1000)", 1, 3},   {"ATN(1)*4", 1, M_PI},   {"ASN(1)", 1, M_PI / 2},
      {"ACS(1)", 1, 0},      {"SQR(16)+1", 1, 5},     {"SIN(D11)", 3, std::sin(2.0)},
      {"SQR 9", 1, 3},       {"SIN COS 0", 1, std::sin(1.0)},  // the name nearest the operand first
      {"LN(EXP(2))", 1, 2},  {"-SQR(4)^2", 1, -4},
  };
  for (const ValueCase& c : cases) {
    float value = -999.0f;
    FormulaError error;
    int32_t status = run(c.formula, c.row, value, error);
    ASSERT_EQ(status, 0) << c.formula << " code " << error.code;
    // The tolerance is absolute 1e-5 for results up to 1 and relative above, because the result is
    // a float: an expected 101 allows 1.01e-3.
    EXPECT_NEAR(value, c.expected, 1e-5 * std::max(1.0, std::fabs(c.expected))) << c.formula;
  }
}

TEST_F(FormulaFixture, MultiplicationIsSinglePrecisionLikeTheTable) {
  float value = 0.0f;
  FormulaError error;
  ASSERT_EQ(run("D12*5 - 4", 7, value, error), 0);
  // Exact equality: at row 7 the cell is 3.5, and 3.5f*5.0f-4.0f is 13.5 in single precision.
  EXPECT_EQ(value, store.value(1, 7, 2) * 5.0f - 4.0f);
}

TEST_F(FormulaFixture, SourceTableIsTheFirstReferenceOfTheLastLevelEvaluated) {
  // Table 3 is given 5 rows so that references to it are accepted.
  store.without_undo().set_counts(3, 5, store.cols(3));
  float value = 0.0f;
  FormulaError error;
  ASSERT_EQ(run("2*I", 1, value, error), 0);
  EXPECT_EQ(ITSORC, 0);  // no reference: the caller uses the edited table
  ASSERT_EQ(run("D31 + D21", 1, value, error), 0);
  EXPECT_EQ(ITSORC, 3);
  ASSERT_EQ(run("D21 + (D31*2)", 1, value, error), 0);
  EXPECT_EQ(ITSORC, 2);  // the group runs first, the top level last
  ASSERT_EQ(run("2 + (D31*2)", 1, value, error), 0);
  EXPECT_EQ(ITSORC, 3);  // the top level holds no reference
}

struct ErrorCase {
  const char* formula;
  // The status is 1 for most refusals and 11 for unbalanced parentheses; which detail is checked
  // depends on the code.
  int32_t status, code, column;
  const char* chars_or_what;
};

TEST_F(FormulaFixture, RefusedFormulasGiveTheirCode) {
  const ErrorCase cases[] = {
      {"*3", 1, 1, 0, ""},
      {"/D12", 1, 1, 0, ""},
      {"D92", 1, 2, 4, ""},          // table 9 of 8
      {"1+D17", 1, 2, 6, ""},        // column 7 of 6
      {"1+(2*D92)", 1, 2, 6, ""},    // counted from just after the "("
      {"D1", 1, 2, 4, ""},
      {"DA1", 1, 2, 4, ""},          // not digits: not table 17
      {"LN 1", 1, 3, 0, "LN "},      // LN needs a parenthesised argument
      {"2 $ 3", 1, 3, 0, "$ 3"},
      {"X+1", 1, 3, 0, "X+1"},
      {"1.2.3", 1, 3, 0, ".3"},      // the second point
      {"2EX", 1, 3, 0, "EX"},        // an exponent mark without digits
      {"D112", 1, 2, 5, ""},         // table 11, column 2
      {"D12*-3", 1, 4, 0, ""},       // a minus after an operator is no sign
      {"2^-1+1", 1, 4, 0, ""},
      {"3 4", 1, 4, 0, ""},
      {"SIN", 1, 4, 0, ""},          // a function without operand
      {"()", 1, 4, 0, ""},
      {"P1", 1, 5, 0, ""},           // no group 1 evaluated
      {"PI", 1, 5, 0, ""},
      {"((1)", 11, 11, 0, ""},
      {"1)+(2", 11, 11, 0, ""},      // a ")" before its "("
      {"1/0", 1, 6, 0, "division by zero"},
      {"1/(I-1)", 1, 6, 0, "division by zero"},
      {"LOG(0)", 1, 6, 0, "bad argument for LOG"},
      {"LN(-1)", 1, 6, 0, "bad argument for LN"},
      {"SQR(-1)", 1, 6, 0, "bad argument for SQR"},
      {"ASN(2)", 1, 6, 0, "bad argument for ASN"},
      {"EXP(100)", 1, 6, 0, "overflow in EXP"},
      {"(-8)^(1/3)", 1, 6, 0, "negative number to a fractional power"},
      {"0^(-1)", 1, 6, 0, "zero to a negative power"},
      {"1E30*1E30", 1, 6, 0, "overflow"},
      {"1E99", 1, 6, 0, "number out of range"},
  };
  for (const ErrorCase& c : cases) {
    float value = 0.0f;
    FormulaError error;
    EXPECT_EQ(run(c.formula, 1, value, error), c.status) << c.formula;
    EXPECT_EQ(error.code, c.code) << c.formula;
    const std::string detail = c.chars_or_what;
    // Code 2 reports a column, code 3 the offending characters, code 6 a message; other codes
    // carry no detail here.
    if (c.code == 2) {
      EXPECT_EQ(error.column, c.column) << c.formula;
    } else if (c.code == 3) {
      // The characters are always three wide, blank-padded: "EX" is expected as "EX " and "LN " as
      // it stands.
      EXPECT_EQ(error.chars, detail + std::string(3 - detail.size(), ' ')) << c.formula;
    } else if (c.code == 6) {
      EXPECT_EQ(error.what, detail) << c.formula;
    }
  }
}

TEST_F(FormulaFixture, WorkingStorageLimitsAreRefused) {
  float value = 0.0f;
  FormulaError error;
  // The nesting limit: ten pairs are refused with kParensOperator while nine still evaluate.
  EXPECT_EQ(run("((((((((((1))))))))))", 1, value, error), 1);  // ten pairs
  EXPECT_EQ(error.code, entry::detail::kParensOperator);
  EXPECT_EQ(run("(((((((((1)))))))))", 1, value, error), 0);  // nine pairs fit
  EXPECT_EQ(value, 1.0f);

  // "twenty" is "1" plus nineteen "+1", so it holds twenty operands and evaluates to 20; one more
  // operand is refused with kOperandCount.
  std::string twenty = "1", twenty_one = "1";
  for (int k = 0; k < 19; ++k) twenty += "+1";
  twenty_one = twenty + "+1";
  EXPECT_EQ(run(twenty, 1, value, error), 0);
  EXPECT_EQ(value, 20.0f);
  EXPECT_EQ(run(twenty_one, 1, value, error), 1);
  EXPECT_EQ(error.code, entry::detail::kOperandCount);
}

TEST_F(FormulaFixture, ANonFiniteCellIsRefusedRatherThanCopied) {
  // A NaN in row 2, column 2 is read by "D12" at row 2.
  store.without_undo().set_value(1, 2, 2, std::nanf(""));
  float value = 0.0f;
  FormulaError error;
  EXPECT_EQ(run("D12", 2, value, error), 1);
  EXPECT_EQ(error.code, entry::detail::kArithmetic);
  EXPECT_EQ(error.what, "table value is not a number");
}

}  // namespace
