// Sorting 50,000 random (X, Y) pairs (target: under 15 ms). Each iteration sorts a
// fresh copy of the same unsorted data; the copy is part of the time measured.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "fit/fit.h"

namespace {

void BM_Srtxy_Random(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
  std::vector<float> x0(n), y0(n);
  for (int i = 0; i < n; ++i) {
    x0[i] = value(gen);
    y0[i] = value(gen);
  }
  std::vector<float> x, y;
  for (auto _ : state) {
    x = x0;
    y = y0;
    fit::SRTXY(x, y, n);
    benchmark::DoNotOptimize(x.data());
    benchmark::DoNotOptimize(y.data());
  }
}
BENCHMARK(BM_Srtxy_Random)->Arg(50000)->Unit(benchmark::kMillisecond);

// Many equal X values (integers 0..99), the case where the sort's own order matters.
void BM_Srtxy_ManyEqualKeys(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 gen(13);
  std::uniform_int_distribution<int> key(0, 99);
  std::vector<float> x0(n), y0(n);
  for (int i = 0; i < n; ++i) {
    x0[i] = static_cast<float>(key(gen));
    y0[i] = static_cast<float>(i);
  }
  std::vector<float> x, y;
  for (auto _ : state) {
    x = x0;
    y = y0;
    fit::SRTXY(x, y, n);
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(BM_Srtxy_ManyEqualKeys)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
