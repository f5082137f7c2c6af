// One PLINE of 1,000,000 points with markers into each figure format (targets: PDF and
// SVG under 0.5 s, PNG at 150 dots per inch under 1 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "bench_device_curve.h"
#include "device/device.h"
#include "device/figure.h"

static void BM_FigurePlineWithMarkers(benchmark::State& state, device::FigureFormat format,
                                      int32_t idev, const char* ext) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("miradox-bench-" + std::to_string(getpid()) + ext))
                               .string();
  device::Library lib;
  lib.IDEV = idev;
  lib.XMIN = 0.0f;
  lib.XMAX = 10.0f;
  lib.YMIN = 0.0f;
  lib.YMAX = 100.0f;
  lib.fig.given_path = path;
  const BenchCurve curve(1000000);
  for (auto _ : state) {
    lib.backend = device::make_figure_backend(format);
    lib.backend->begin(lib);
    device::PLINE(lib, curve.x, curve.y, static_cast<int32_t>(curve.x.size()), 1201, 904);
    device::PLTEND(lib);  // writes the file
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(curve.x.size()));
}
BENCHMARK_CAPTURE(BM_FigurePlineWithMarkers, pdf, device::FigureFormat::Pdf, 30, ".pdf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FigurePlineWithMarkers, svg, device::FigureFormat::Svg, 31, ".svg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FigurePlineWithMarkers, png, device::FigureFormat::Png, 32, ".png")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
