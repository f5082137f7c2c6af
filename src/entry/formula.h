// The formula interpreter of the equation generator. A formula is re-read for every row:
// parenthesised groups are evaluated innermost (rightmost "(") first and replaced by the
// placeholders P1..P9, then the rest is evaluated. Within one parenthesis-free
// expression the precedence is: functions, "^" (left to right), "*" and "/", a leading
// minus, "+" and "-".
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/store.h"

namespace entry::detail {

inline constexpr int32_t kFormulaWidth = 67;
inline constexpr int32_t kMaxPairs = 9;   // parenthesis pairs of one formula
inline constexpr int32_t kMaxItems = 20;  // operands, operators, function calls of one level

// Why a formula was rejected. Codes 1..5 are the interpreter's classic ones, 6 is an
// arithmetic fault (division by zero, a function argument outside its domain, overflow),
// 11 unbalanced parentheses.
enum FormulaCode : int32_t {
  kOperatorFirst = 1,
  kBadReference = 2,
  kIllegalOperator = 3,
  kOperandCount = 4,
  kParensOperator = 5,
  kArithmetic = 6,
  kUnbalanced = 11,
};

struct FormulaError {
  int32_t code = 0;
  int32_t column = 0;  // kBadReference: the column just after the reference, in its level
  std::string chars;   // kIllegalOperator: the three characters that matched nothing
  std::string what;    // kArithmetic: which fault
};

// Results of the groups evaluated so far; P k stands for value[k-1] once ready[k-1].
struct Placeholders {
  std::array<float, kMaxPairs> value{};
  std::array<bool, kMaxPairs> ready{};
};

// Evaluates one parenthesis-free expression for row i. The first cell reference of the
// expression sets ITSORC to its table. False with `error` filled when it is rejected.
bool evaluate_expression(std::string_view text, const data::TableStore& store, int32_t i,
                         const Placeholders& groups, float& result, FormulaError& error,
                         int32_t& ITSORC);

// Evaluates the whole formula ORIGEQ for row i. Returns 0 with `result`, 1 with `error`,
// or 11 when the parentheses do not pair up.
int32_t evaluate_formula(std::string_view ORIGEQ, const data::TableStore& store, int32_t i,
                         float& result, FormulaError& error, int32_t& ITSORC);

// Shows a rejected formula on row 18 of the generator's window (and beeps, except for
// unbalanced parentheses). `i` is the row that was being computed.
void show_formula_error(const FormulaError& error, int32_t i);

}  // namespace entry::detail
