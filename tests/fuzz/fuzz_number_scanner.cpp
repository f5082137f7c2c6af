// libFuzzer target: the number scanners over any text. The screen scanner, one number
// and a list, over any range of it: the end it reports must lie inside the range it was
// given. Both scanners take a short cut for most numbers; whatever they read must be the
// real std::from_chars gives for the same number.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <string_view>

#include "fuzz_support.h"
#include "util/format_internal.h"

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// from_chars's real for `number` (a sign allowed); false when it gives none.
bool reference(std::string number, float& value) {
  if (!number.empty() && number[0] == '+') number.erase(0, 1);
  const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
  return res.ec == std::errc() && res.ptr == number.data() + number.size();
}

void same(float got, float want) {
  if (std::bit_cast<uint32_t>(got) != std::bit_cast<uint32_t>(want)) std::abort();
}

// The screen scanner's number from position `start` against from_chars on its text.
void check_scan(const std::string& text, int32_t start, int32_t last) {
  const screen::NumberScan s = screen::scan_number(text, start, last);
  if (s.status != 0 || s.overflow) return;
  std::string_view number = std::string_view(text).substr(start - 1, s.end - start + 1);
  bool negative = false;
  while (!number.empty() && (number[0] == '+' || number[0] == '-')) {
    negative = number[0] == '-';
    number.remove_prefix(1);
  }
  if (std::none_of(number.begin(), number.end(), digit)) return;  // "." reads as zero
  float want = 0;
  if (!reference(std::string(number), want)) return;
  same(s.value, negative ? -want : want);
}

// The free-form and formatted readers' parse of a whole item, `implied` decimals and
// scale `scale`, against from_chars on the same number with its exponent written out.
void check_parse(std::string_view text, int implied, int scale) {
  float got = 0;
  if (!util::detail::parse_real(text, implied, scale, got)) return;
  size_t p = 0;
  std::string mantissa;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) mantissa += text[p++];
  bool point = false;
  for (; p < text.size() && (digit(text[p]) || (text[p] == '.' && !point)); ++p) {
    point = point || text[p] == '.';
    mantissa += text[p];
  }
  if (std::none_of(mantissa.begin(), mantissa.end(), digit)) return;  // Inf, NaN
  long exponent = 0;
  const bool has_exponent = p < text.size();
  if (has_exponent) {
    if (text[p] != '+' && text[p] != '-') ++p;  // the letter
    const bool negative = text[p] == '-';
    if (text[p] == '+' || text[p] == '-') ++p;
    for (; p < text.size(); ++p) exponent = std::min(exponent * 10 + (text[p] - '0'), 100000L);
    if (negative) exponent = -exponent;
  }
  exponent -= (point ? 0 : implied) + (has_exponent ? 0 : scale);
  float want = 0;
  if (!reference(mantissa + "e" + std::to_string(exponent), want)) return;
  same(got, want);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 2) return 0;
  const int32_t start = 1 + bytes[0] % 16, width = bytes[1];
  const std::string text = fuzz::text_of(bytes + 2, size - 2);
  int32_t end = 0, status = 0;
  float value = 0;
  screen::GETVAL(text, start, width, end, value, status);
  if (status == 0 && (end < start || end > start + width - 1)) std::abort();
  std::array<float, 20> values{};
  int32_t n = 0;
  screen::GETVLS(text, start, std::max(width, start), values, n, 20, status);
  if (n < 0 || n > 21) std::abort();
  check_scan(text, start, start + width - 1);
  check_parse(text, bytes[0] % 8, bytes[1] % 4);
  return 0;
}
