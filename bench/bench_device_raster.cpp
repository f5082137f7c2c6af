// One PLINE of 50,000 points with markers on the VGA raster (target: under 30 ms).
#include <benchmark/benchmark.h>

#include <sstream>

#include "bench_device_curve.h"
#include "device/device.h"
#include "platform/script_frontend.h"
#include "screen/screen.h"

static void BM_VgaPlineWithMarkers(benchmark::State& state) {
  platform::Video video;
  std::ostringstream out;
  platform::ScriptFrontend frontend(video, "", out);
  screen::Toolkit toolkit(video, frontend, platform::hardware_for("vga"));
  screen::ToolkitScope scope(toolkit);
  device::Library lib;
  // The library is started once on VGA; every iteration draws the same curve over the same raster.
  device::PLTBEG(lib, device::dev::VGA, device::kLibraryLevel);
  lib.XMIN = 0.0f;
  lib.XMAX = 10.0f;
  lib.YMIN = 0.0f;
  lib.YMAX = 100.0f;
  const BenchCurve curve;
  // DenseRange(1, 5) runs this benchmark once for each marker number from 1 to 5.
  const int32_t marker = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    device::PLINE(lib, curve.x, curve.y, static_cast<int32_t>(curve.x.size()), 1, marker);
    // Keeps the pixel writes from being dropped as unused.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(curve.x.size()));
}
BENCHMARK(BM_VgaPlineWithMarkers)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
