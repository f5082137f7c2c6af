// Small pieces the layout forms share: safe truncation, the limit and label-location
// texts, the colour samples and the help line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "util/text.h"

namespace layout::detail {

// Real to integer, truncated toward zero; a value beyond the integer range is held at its
// end and NaN gives 0, so a strange stored value never makes an undefined conversion.
int32_t to_int(float v);

// "LOG" or "log": the axis types the forms treat as logarithmic when they check values.
bool log_type(const util::Text<3>& type);
// Exactly "LOG": how the stored limits of a logarithmic axis are recognised.
bool stored_log(const util::Text<3>& type);

// A value in a field of `width` characters: fixed with `fixed_decimals` when it is 0 or
// 0.01 < |v| < 100000, else one digit, `exp_decimals` decimals and an exponent.
std::string value_text(float v, int width, int fixed_decimals, int exp_decimals);
// The 12-character general form (the toolkit's FMTGN).
std::string general_text(float v);
// The first n characters of `text` after its leading blanks are removed.
std::string left_part(std::string text, int n);

// Row 22, columns 1..78, blanked in `attr`.
void clear_help_line(int32_t attr);
// Row 22 cleared, then the colour numbers 1..15 each followed by "/" in its own colour.
void colour_samples();

// The help line that explains the dollar-sign codes of label and note texts.
inline constexpr std::string_view kDollarHelp =
    "If $2$12$3$12Speed then \"Speed\" preceded by sym 2, color 12 line 3 color 12";

}  // namespace layout::detail
