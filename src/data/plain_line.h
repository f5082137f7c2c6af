// The line most general files are made of, read in one pass: nothing but numbers the
// exact short cut converts, apart by separators, every field between hard separators
// holding at least one of them. LineItems splits such a line into items that are all
// numbers, with these very texts and values; any other line (text, quotes, a D
// exponent, an empty field, a number with too many digits) is the general split's.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace data::detail {

// The numbers of `line` into `values` and their texts (views of `line`) into `texts`:
// their count, or -1 when the line is no such line or holds more numbers than `values`.
// Both spans are written in part whatever the answer.
int32_t plain_numbers(std::string_view line, bool decimal_commas, std::span<float> values,
                      std::span<std::string_view> texts);

}  // namespace data::detail
