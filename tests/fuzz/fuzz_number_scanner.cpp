// libFuzzer target: the number scanner, one number and a list, over any text and any
// range of it; the end it reports must lie inside the range it was given.
#include <algorithm>
#include <array>

#include "fuzz_support.h"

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
  return 0;
}
