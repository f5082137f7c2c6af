// The general split's common case without its items: see plain_line.h.
#include "data/plain_line.h"

#include <algorithm>

#include "data/general_items.h"
#include "util/decimal.h"

namespace data::detail {
namespace {

// The number most files are made of, a sign or none and a mantissa; anything else
// (signs only, an exponent, several signs) is the full scanner's, from the number's
// first character.
inline const char* common_number(const char* p, const char* const end, float& value) {
  const char* const start = p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  util::Mantissa m;
  p = util::scan_mantissa(p, end, m);
  if (m.digits == 0 || (p < end && (*p == 'E' || *p == 'e'))) [[unlikely]]
    return util::scan_exact_decimal(start, end, value);
  float v = 0.0f;
  if (!util::exact_decimal(m, 0, v)) return nullptr;
  value = negative ? -v : v;
  return p;
}

}  // namespace

int32_t plain_numbers(std::string_view line, bool decimal_commas, std::span<float> values,
                      std::span<std::string_view> texts) {
  const CharClass* const class_of = char_classes(decimal_commas);
  auto kind = [class_of](char c) { return class_of[static_cast<unsigned char>(c)]; };
  const char* p = line.data();
  const char* const end = p + line.size();
  const size_t room = std::min(values.size(), texts.size());
  size_t n = 0;
  // An empty field is an item of its own, which no number fills.
  bool hard_seen = false, field_filled = false;
  for (;;) {
    while (p < end && kind(*p) == kSoft) ++p;
    if (p == end) break;
    if (kind(*p) == kHard) {
      if (!field_filled) return -1;
      hard_seen = true;
      field_filled = false;
      ++p;
      continue;
    }
    if (n == room) return -1;
    const char* const first = p;
    p = common_number(p, end, values[n]);
    // A number the item goes on from ("12abc") is text to the split.
    if (p == nullptr || (p < end && kind(*p) == kText)) return -1;
    texts[n++] = std::string_view(first, static_cast<size_t>(p - first));
    field_filled = true;
  }
  if (hard_seen && !field_filled) return -1;
  return static_cast<int32_t>(n);
}

}  // namespace data::detail
