// A whole screen plot of one 50,000-row curve on VGA, from the driver's start to the key
// wait at the end of the plot: data copy, sort, fit or spline, axes, grid, numbers and
// the curve drawn pixel by pixel on the raster. The key wait answers at once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <random>

#include "data/params.h"
#include "data/store.h"
#include "device/device.h"
#include "plot/plot.h"
#include "screen/screen.h"

namespace {

constexpr int32_t kRows = 50000;

// Answers every key wait at once, as a user who has seen enough.
class InstantKeys : public platform::Frontend {
 public:
  platform::Key wait_key() override { return platform::Key{'x', 0}; }
  std::optional<platform::Key> poll_key() override { return platform::Key{'x', 0}; }
  void beep(bool) override {}
};

void whole_plot(benchmark::State& state, int32_t fit_type, int32_t symbol) {
  platform::Video video;
  InstantKeys keys;
  screen::Toolkit toolkit(video, keys, platform::hardware_for("vga"));
  screen::ToolkitScope scope(toolkit);
  screen::IOINIT(350);
  data::TableStore store;
  store.obtain(2, kRows, 2);
  data::PlotParams params;
  data::set_defaults(params, store);
  data::set_device_defaults(params, device::dev::VGA, false);
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> x(0.0f, 10.0f), noise(-0.5f, 0.5f);
  data::TableWriter write = store.without_undo();
  for (int32_t r = 1; r <= kRows; ++r) {
    float v = x(random);
    write.set_value(1, r, 1, v);
    write.set_value(1, r, 2, 5.0f + 0.04f * v * v + noise(random));
  }
  write.set_counts(1, kRows, 2);
  params.IFTYP[0] = fit_type;
  params.IFDEG[0] = 2;
  params.ISYMB[0] = symbol;
  params.XLABEL = "Time";
  params.YLABEL = "Level";
  params.TITLE1 = "Fifty thousand points";
  for (int c = 1; c < data::NCURV; ++c) params.IXTBL[c] = params.IYTBL[c] = 0;
  device::Library lib;
  plot::PlotState plot_state;
  for (auto _ : state) {
    plot::DOPLOT(plot::Mode::Plot, device::dev::VGA, store, params, {10, 10, 10, 14, 14, 14},
                 lib, plot_state);
    benchmark::ClobberMemory();
  }
}

void BM_PlotConnected50k(benchmark::State& state) { whole_plot(state, data::fittype::Connect, 0); }
void BM_PlotFitWithMarkers50k(benchmark::State& state) {
  whole_plot(state, data::fittype::Polynomial, 1);
}

}  // namespace

BENCHMARK(BM_PlotConnected50k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotFitWithMarkers50k)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
