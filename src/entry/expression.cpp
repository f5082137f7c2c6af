// One parenthesis-free expression of a formula: scanned into operands, operators and
// function calls, then reduced by precedence. Every step is computed in double and kept
// as a 32-bit real, as the table holds it; a step whose result is not a finite number
// rejects the formula, so no NaN or infinity ever reaches the table.
#include <cmath>

#include "entry/formula.h"
#include "screen/screen.h"

namespace entry::detail {
namespace {

constexpr std::string_view kFunctionNames = "SINCOSTANEXPLNPLOGATNASNACSSQR";
enum Function : int32_t { SIN, COS, TAN, EXP, LNP, LOG, ATN, ASN, ACS, SQR };

// Character at 1-based position p; positions past the text read as blanks.
char at(std::string_view text, int32_t p) {
  return p >= 1 && p <= static_cast<int32_t>(text.size()) ? text[p - 1] : ' ';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct Operand {
  float value = 0.0f;
  int32_t table = 0, column = 0;  // table > 0: a cell of the current row
};
struct Call {
  int32_t function = 0, operand = 0;
};

// The working storage of one expression level.
struct Scanned {
  std::array<Operand, kMaxItems> operands{};
  std::array<char, kMaxItems> operators{};
  std::array<Call, kMaxItems> calls{};
  int32_t n_operands = 0, n_operators = 0, n_calls = 0;
  bool negate = false;  // the expression began with "-"
};

bool fail(FormulaError& error, int32_t code, int32_t column = 0, std::string chars = {},
          std::string what = {}) {
  error = {code, column, std::move(chars), std::move(what)};
  return false;
}

std::string three_chars(std::string_view text, int32_t p) {
  return {at(text, p), at(text, p + 1), at(text, p + 2)};
}

// Where a number that the scanner could read only in part went wrong: the second point
// (status 4) or the exponent mark without digits (status 1).
int32_t bad_number_position(std::string_view text, int32_t p, int32_t status) {
  bool point = false;
  for (;; ++p) {
    char c = at(text, p);
    if (status == 4 && c == '.') {
      if (point) return p;
      point = true;
    }
    if (status == 1 && (c == 'E' || c == 'e')) return p;
    if (p > static_cast<int32_t>(text.size())) return p;
  }
}

class Scanner {
 public:
  Scanner(std::string_view text, const data::TableStore& store, int32_t i,
          const Placeholders& groups, Scanned& out, FormulaError& error, int32_t& ITSORC)
      : text_(text), store_(store), i_(i), groups_(groups), s_(out), error_(error), ITSORC_(ITSORC) {}

  bool run() {
    const int32_t last = static_cast<int32_t>(text_.size());
    for (int32_t p = 1; p <= last;) {
      char c = at(text_, p);
      bool ok = true;
      if (c == ' ') ++p;
      else if (is_digit(c) || c == '.') ok = number(p);
      else if (c == 'I') ok = operand({static_cast<float>(i_)}, p, 1);
      else if (c == 'P') ok = placeholder(p);
      else if (c == 'D') ok = reference(p);
      else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^') ok = op(c, p);
      else ok = function(p);
      if (!ok) return false;
    }
    return true;
  }

 private:
  bool operand(Operand o, int32_t& p, int32_t length) {
    if (s_.n_operands == kMaxItems) return fail(error_, kOperandCount);
    s_.operands[s_.n_operands++] = o;
    p += length;
    return true;
  }

  // A number here ends at whatever cannot continue it (an operator, a parenthesis); one
  // too large for a real comes through as infinite and is refused when evaluated.
  bool number(int32_t& p) {
    screen::NumberScan n = screen::scan_number(text_, p, p + 39);
    if (n.status != 0)
      return fail(error_, kIllegalOperator, 0, three_chars(text_, bad_number_position(text_, p, n.status)));
    return operand({n.value}, p, n.end - p + 1);
  }

  bool placeholder(int32_t& p) {
    char k = at(text_, p + 1);
    if (k < '1' || k > '9' || !groups_.ready[k - '1']) return fail(error_, kParensOperator);
    return operand({groups_.value[k - '1']}, p, 2);
  }

  // "Dij" is table i, column j; "Dijk" (a third digit) is table 10i+j, column k.
  bool reference(int32_t& p) {
    char a = at(text_, p + 1), b = at(text_, p + 2), k = at(text_, p + 3);
    const bool wide = is_digit(k);
    const int32_t table = wide ? 10 * (a - '0') + (b - '0') : a - '0';
    const int32_t column = wide ? k - '0' : b - '0';
    const int32_t length = wide ? 4 : 3;
    if (!is_digit(a) || !is_digit(b) || table < 1 || table > store_.MAXTAB || column < 1 ||
        column > store_.MAXCOL)
      return fail(error_, kBadReference, p + length);
    if (!reference_seen_) ITSORC_ = table;
    reference_seen_ = true;
    return operand({0.0f, table, column}, p, length);
  }

  bool op(char c, int32_t& p) {
    ++p;
    if (s_.n_operands == 0) {
      if (c == '-') s_.negate = !s_.negate;
      else if (c != '+') return fail(error_, kOperatorFirst);
      return true;
    }
    if (s_.n_operators == kMaxItems) return fail(error_, kOperandCount);
    s_.operators[s_.n_operators++] = c;
    return true;
  }

  // A function name applies to the next operand. "LNP" moves past "LN" only, so that
  // the placeholder of LN's parenthesised argument is read next.
  bool function(int32_t& p) {
    const std::string name = three_chars(text_, p);
    size_t found = kFunctionNames.size();
    for (size_t f = 0; f < kFunctionNames.size(); f += 3)
      if (kFunctionNames.substr(f, 3) == name) found = f;
    if (found == kFunctionNames.size()) return fail(error_, kIllegalOperator, 0, name);
    if (s_.n_calls == kMaxItems) return fail(error_, kOperandCount);
    const int32_t f = static_cast<int32_t>(found / 3);
    s_.calls[s_.n_calls++] = {f, s_.n_operands};
    p += f == LNP ? 2 : 3;
    return true;
  }

  std::string_view text_;
  const data::TableStore& store_;
  int32_t i_;
  const Placeholders& groups_;
  Scanned& s_;
  FormulaError& error_;
  int32_t& ITSORC_;
  bool reference_seen_ = false;
};

std::string function_name(int32_t f) {
  return f == LNP ? "LN" : std::string(kFunctionNames.substr(3 * f, 3));
}

// Keeps `x` as a 32-bit real when it is a finite number there.
bool keep(double x, float& out, FormulaError& error, std::string what) {
  out = static_cast<float>(x);
  return std::isfinite(out) || fail(error, kArithmetic, 0, {}, std::move(what));
}

bool apply_function(int32_t f, float x, float& out, FormulaError& error) {
  const double d = x;
  double r = 0.0;
  switch (f) {
    case SIN: r = std::sin(d); break;
    case COS: r = std::cos(d); break;
    case TAN: r = std::tan(d); break;
    case EXP: r = std::exp(d); break;
    case LNP: r = std::log(d); break;
    case LOG: r = std::log10(d); break;
    case ATN: r = std::atan(d); break;
    case ASN: r = std::asin(d); break;
    case ACS: r = std::acos(d); break;
    default: r = std::sqrt(d); break;
  }
  return keep(r, out, error, f == EXP ? "overflow in EXP" : "bad argument for " + function_name(f));
}

bool apply_operator(char op, float x, float y, float& out, FormulaError& error) {
  const double a = x, b = y;
  switch (op) {
    case '^': {
      double r = std::pow(a, b);
      if (std::isnan(r)) return fail(error, kArithmetic, 0, {}, "negative number to a fractional power");
      return keep(r, out, error, a == 0.0 ? "zero to a negative power" : "overflow");
    }
    case '/':
      if (b == 0.0) return fail(error, kArithmetic, 0, {}, "division by zero");
      return keep(a / b, out, error, "overflow");
    case '*': return keep(a * b, out, error, "overflow");
    case '+': return keep(a + b, out, error, "overflow");
    default: return keep(a - b, out, error, "overflow");
  }
}

// Applies every operator for which `selected` holds, left to right, each replacing its
// two operands by the result.
template <class Pred>
bool reduce(std::array<float, kMaxItems>& v, std::array<char, kMaxItems>& ops, int32_t& n_ops,
            Pred selected, FormulaError& error) {
  for (int32_t m = 0; m < n_ops;) {
    if (!selected(ops[m])) {
      ++m;
      continue;
    }
    if (!apply_operator(ops[m], v[m], v[m + 1], v[m], error)) return false;
    for (int32_t k = m + 1; k < n_ops; ++k) v[k] = v[k + 1];
    for (int32_t k = m; k + 1 < n_ops; ++k) ops[k] = ops[k + 1];
    --n_ops;
  }
  return true;
}

}  // namespace

bool evaluate_expression(std::string_view text, const data::TableStore& store, int32_t i,
                         const Placeholders& groups, float& result, FormulaError& error,
                         int32_t& ITSORC) {
  Scanned s;
  if (!Scanner(text, store, i, groups, s, error, ITSORC).run()) return false;
  if (s.n_operands != s.n_operators + 1) return fail(error, kOperandCount);
  for (int32_t k = 0; k < s.n_calls; ++k)  // a function name with no operand after it
    if (s.calls[k].operand >= s.n_operands) return fail(error, kOperandCount);

  std::array<float, kMaxItems> v{};
  for (int32_t k = 0; k < s.n_operands; ++k) {
    const Operand& o = s.operands[k];
    v[k] = o.table > 0 ? store.value(o.table, i, o.column) : o.value;
    if (!std::isfinite(v[k]))
      return fail(error, kArithmetic, 0, {}, o.table > 0 ? "table value is not a number" : "number out of range");
  }
  // Calls on the same operand apply the one nearest to it first: SIN COS x is SIN(COS x).
  for (int32_t k = s.n_calls - 1; k >= 0; --k)
    if (!apply_function(s.calls[k].function, v[s.calls[k].operand], v[s.calls[k].operand], error))
      return false;

  int32_t n_ops = s.n_operators;
  if (!reduce(v, s.operators, n_ops, [](char c) { return c == '^'; }, error)) return false;
  if (!reduce(v, s.operators, n_ops, [](char c) { return c == '*' || c == '/'; }, error)) return false;
  result = s.negate ? -v[0] : v[0];
  for (int32_t m = 0; m < n_ops; ++m)
    if (!apply_operator(s.operators[m], result, v[m + 1], result, error)) return false;
  return true;
}

}  // namespace entry::detail
