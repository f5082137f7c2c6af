// Least-squares fit of degree 9 to 50,000 points (target: under 10 ms).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "fit/fit.h"

namespace {

struct Points {
  std::vector<float> x, y;
  explicit Points(int n) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> noise(-0.01f, 0.01f);
    for (int i = 0; i < n; ++i) {
      const float xi = 10.0f * static_cast<float>(i) / static_cast<float>(n);
      x.push_back(xi);
      y.push_back(std::sin(xi) + noise(gen));
    }
  }
};

// A work area kept by the caller between fits, as the plot driver keeps one per plot.
void BM_Lsqfit_Degree9_ReusedWork(benchmark::State& state) {
  const Points p(static_cast<int>(state.range(0)));
  fit::LsqWork work;
  std::array<double, fit::MAXC> a{};
  int32_t ndeg = 0, status = 0;
  for (auto _ : state) {
    fit::LSQFIT(p.x, p.y, static_cast<int32_t>(p.x.size()), 9, ndeg, a, fit::MAXC, work, status);
    benchmark::DoNotOptimize(a);
  }
  state.counters["status"] = status;
}
BENCHMARK(BM_Lsqfit_Degree9_ReusedWork)->Arg(50000)->Unit(benchmark::kMillisecond);

// A fresh work area per fit: includes allocating the 50,000 x 9 design matrix.
void BM_Lsqfit_Degree9_FreshWork(benchmark::State& state) {
  const Points p(static_cast<int>(state.range(0)));
  std::array<double, fit::MAXC> a{};
  int32_t ndeg = 0, status = 0;
  for (auto _ : state) {
    fit::LsqWork work;
    fit::LSQFIT(p.x, p.y, static_cast<int32_t>(p.x.size()), 9, ndeg, a, fit::MAXC, work, status);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_Lsqfit_Degree9_FreshWork)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
