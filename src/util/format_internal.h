// Internals of the formatted-record engine shared by its source files.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "util/format.h"

namespace util::detail {

// Iw.m: at least `min_digits` digits (Iw.0 writes a zero as blanks).
void edit_i(std::string& out, int64_t value, int width, int min_digits);
// kPEw.dEe; `exponent_digits` 0 is the classic exponent (E+nn, or +nnn above 99).
void edit_e(std::string& out, double value, int width, int decimals, int scale,
            int exponent_digits);
// kPFw.d: the value is shown multiplied by 10^k.
void edit_f_scaled(std::string& out, double value, int width, int decimals, int scale);
// Lw: T or F right-aligned.
void edit_l(std::string& out, bool value, int width);
// Aw (width 0: the text as it is).
void edit_a(std::string& out, std::string_view text, int width);

// A number field or item as text -> value. Blanks are not allowed here (callers remove
// them). `implied_decimals` applies when there is no decimal point, `scale` when there
// is no exponent. An empty text is not a number.
bool parse_real(std::string_view text, int implied_decimals, int scale, float& value);
// The common case of parse_real, for a reader that has not cut out its item: a number
// in the plain forms (sign, digits with at most one point, an exponent after E, D, Q
// or a sign) from `p` on, whose value is one exact operation (util/decimal.h), and
// where it ends; null for anything else (parse_real then decides). A character that
// cannot continue the number ends it: whether the item ends there is the caller's
// question. `value` is set only when a number is read.
const char* scan_exact_real(const char* p, const char* end, int implied_decimals, int scale, float& value);
bool parse_int(std::string_view text, int32_t& value);

// Parses an edit list (with or without its outer parentheses) into `nodes`; returns the
// index of the top-level node that a reused list starts from. Throws std::invalid_argument.
size_t parse_edit_list(std::string_view edit_list, std::vector<EditNode>& nodes);

}  // namespace util::detail
