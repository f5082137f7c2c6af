// A whole formula for one row: its parenthesised groups, then its top level; and the
// messages that tell the user why a formula was rejected.
#include <charconv>
#include <vector>

#include "entry/formula.h"
#include "screen/screen.h"

namespace entry::detail {

// Pairs each "(" with a ")" by scanning from the rightmost "(" leftward, evaluates the group
// between them, and writes its placeholder into `work` before the next "(" is handled. An outer
// group therefore sees the placeholder, never the inner text.
int32_t evaluate_formula(std::string_view ORIGEQ, const data::TableStore& store, int32_t i,
                         float& result, FormulaError& error, int32_t& ITSORC) {
  if (ORIGEQ.size() > static_cast<size_t>(kFormulaWidth))
    throw screen::ProgramStop(" ORIGEQ TOO BIG IN DOEQ.");
  std::string work(ORIGEQ);
  std::vector<size_t> opens, closes;
  for (size_t p = 0; p < work.size(); ++p) {
    if (work[p] == '(') opens.push_back(p);
    if (work[p] == ')') closes.push_back(p);
  }
  // A count mismatch is rejected with 11 before anything is evaluated.
  if (opens.size() != closes.size()) {
    error = {kUnbalanced, 0, {}, {}};
    return kUnbalanced;
  }
  // Placeholders are one digit: more pairs than that do not fit.
  if (opens.size() > static_cast<size_t>(kMaxPairs)) {
    error = {kParensOperator, 0, {}, {}};
    return 1;
  }

  Placeholders groups;
  std::vector<bool> used(closes.size(), false);
  // The rightmost remaining "(" has no later "(", so the first unused ")" after it is its own
  // partner. Example: in "(A+(B))" the "(" at 3 takes the ")" at 5, and the "(" at 0 then takes
  // the ")" at 6.
  for (size_t k = opens.size(); k >= 1; --k) {
    const size_t open = opens[k - 1];
    size_t partner = closes.size();
    for (size_t c = 0; c < closes.size() && partner == closes.size(); ++c)
      if (!used[c] && closes[c] > open) partner = c;
    if (partner == closes.size()) {  // a ")" that stands before its "("
      error = {kUnbalanced, 0, {}, {}};
      return kUnbalanced;
    }
    const size_t close = closes[partner];
    float value = 0.0f;
    if (!evaluate_expression(std::string_view(work).substr(open + 1, close - open - 1), store, i,
                             groups, value, error, ITSORC))
      return 1;
    groups.value[k - 1] = value;
    groups.ready[k - 1] = true;
    // Blanking the group to its own length keeps every position in `opens` and `closes` valid for
    // later pairs. The shortest group, "()", still leaves two characters for "P" and the digit, so
    // "(A+(B))" becomes "(A+P2 )".
    work.replace(open, close - open + 1, close - open + 1, ' ');
    work[open] = 'P';
    work[open + 1] = static_cast<char>('0' + k);
    used[partner] = true;
  }
  // The top level is evaluated last, with every group already a placeholder.
  return evaluate_expression(work, store, i, groups, result, error, ITSORC) ? 0 : 1;
}

void show_formula_error(const FormulaError& error, int32_t i) {
  const int32_t ITEXT = screen::colors().ITEXT;
  screen::FILBOX(18, 18, 2, 70, ' ', screen::colors().IHILIT);
  switch (error.code) {
    case kOperatorFirst:
      screen::WRITS(18, 3, ITEXT, "Operator cannot be first thing in equation");
      break;
    case kBadReference:
      screen::WRITS(18, 3, ITEXT, "Dij bad in equation at col: ");
      screen::WRITI(18, 31, 2, ITEXT, error.column, "(I2)");
      break;
    case kIllegalOperator:
      screen::WRITS(18, 3, ITEXT, "Illegal operator: ");
      screen::WRITS(18, 21, 3, ITEXT, error.chars);
      break;
    case kOperandCount:
      screen::WRITS(18, 3, ITEXT, "Number operators > values+1");
      break;
    case kParensOperator:
      screen::WRITS(18, 3, ITEXT, "Problem with parens operator");
      break;
    case kArithmetic: {
      char digits[12];
      // Twelve characters hold any int32_t, sign included.
      auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
      const std::string text = "Math error in row " + std::string(digits, end) + ": " + error.what;
      screen::WRITS(18, 3, ITEXT, text);
      break;
    }
    // Codes not listed, 11 among them, reach this message.
    default:
      screen::WRITS(18, 3, ITEXT, "Parentheses do not balance");
      return;  // the only message without a beep
  }
  screen::BEEP();
}

}  // namespace entry::detail
