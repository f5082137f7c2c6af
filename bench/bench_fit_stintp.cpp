// 50 Stineman evaluations over 50,000 sorted points, as the plot driver draws one
// spline curve: the first call (I = 1) computes the extremes, every call searches its
// interval from the start (target: under 5 ms for the 50).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "fit/fit.h"

namespace {

void BM_Stintp_50Evaluations(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<float> x(n), y(n);
  for (int i = 0; i < n; ++i) {
    x[i] = 0.01f * static_cast<float>(i);
    y[i] = std::sin(x[i]) + 0.001f * x[i];
  }
  const float x1 = x.front(), dx = (x.back() - x.front()) / 49.0f;
  int32_t status = 0;
  for (auto _ : state) {
    fit::StintpState st;
    for (int32_t i = 1; i <= 50; ++i) {
      const float v = fit::STINTP(i, x, y, n, x1 + static_cast<float>(i - 1) * dx, status, st);
      benchmark::DoNotOptimize(v);
    }
  }
  state.counters["status"] = status;
}
BENCHMARK(BM_Stintp_50Evaluations)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
