// The equation generator's interpreter filling one column of a 58,250-row table (the
// default store), the formula read afresh for every row as the generator does.
#include <benchmark/benchmark.h>

#include "data/store.h"
#include "entry/formula.h"

namespace {

void BM_FormulaColumn(benchmark::State& state, const char* formula) {
  constexpr int32_t kRows = 58250;
  data::TableStore store;
  store.obtain(2, kRows, 3);
  data::TableWriter write = store.without_undo();
  write.clear_all();
  write.set_counts(1, kRows, 2);
  for (int32_t r = 1; r <= kRows; ++r) {
    write.set_value(1, r, 1, 0.001f * static_cast<float>(r));
    write.set_value(1, r, 2, 1.0f + 0.5f * static_cast<float>(r));
  }
  const util::Text<67> text(formula);
  int32_t failures = 0;
  for (auto _ : state) {
    for (int32_t i = 1; i <= kRows; ++i) {
      float value = 0.0f;
      entry::detail::FormulaError error;
      int32_t ITSORC = 0;
      if (entry::detail::evaluate_formula(text.view(), store, i, value, error, ITSORC) != 0) ++failures;
      write.set_value(1, i, 3, value);
    }
    benchmark::ClobberMemory();
  }
  state.counters["failures"] = failures;
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK_CAPTURE(BM_FormulaColumn, linear, "D12*5 - 4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FormulaColumn, nested, "SIN(D11)+(I^2-1)/(2+COS(LOG(D12)))*EXP(-D11)")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
