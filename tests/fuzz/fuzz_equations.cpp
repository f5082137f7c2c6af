// libFuzzer target: the column generator's formula interpreter, any text as a formula
// over a small table. The formula field holds kFormulaWidth characters, so no longer
// formula can reach the interpreter: the input is cut to that length.
#include <algorithm>

#include "entry/formula.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::Screen screen;
  static data::TableStore store = [] {
    data::TableStore s;
    s.obtain(3, 8, 4);
    data::TableWriter write = s.without_undo();
    for (int32_t t = 1; t <= 2; ++t) {
      write.set_counts(t, 8, 3);
      for (int32_t r = 1; r <= 8; ++r)
        for (int32_t c = 1; c <= 3; ++c) write.set_value(t, r, c, static_cast<float>(r * c - 4 * t));
    }
    return s;
  }();
  float result = 0;
  entry::detail::FormulaError error;
  int32_t source = 0;
  const size_t field = static_cast<size_t>(entry::detail::kFormulaWidth);
  entry::detail::evaluate_formula(fuzz::text_of(bytes, std::min(size, field)), store, 1, result, error, source);
  return 0;
}
