// One PLINE of 1,000,000 points with markers into each figure format (targets: PDF and
// SVG under 0.5 s, PNG at 150 dots per inch under 1 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "bench_device_curve.h"
#include "device/device.h"
#include "device/figure.h"

// LTYP and ISYM as the plot driver passes them: 1201 a solid line in colour 12, 904 a box
// in colour 9; the line-only and marker-only runs show which of the two costs what.
static void BM_FigurePline(benchmark::State& state, device::FigureFormat format, int32_t idev,
                           const char* ext, int32_t ltyp, int32_t isym) {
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
    device::PLINE(lib, curve.x, curve.y, static_cast<int32_t>(curve.x.size()), ltyp, isym);
    device::PLTEND(lib);  // writes the file
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(curve.x.size()));
}
#define FIGURE_BENCH(name, format, idev, ext, ltyp, isym)                                  \
  BENCHMARK_CAPTURE(BM_FigurePline, name, device::FigureFormat::format, idev, ext, ltyp, isym) \
      ->Unit(benchmark::kMillisecond)
FIGURE_BENCH(pdf_with_markers, Pdf, 30, ".pdf", 1201, 904);
FIGURE_BENCH(svg_with_markers, Svg, 31, ".svg", 1201, 904);
FIGURE_BENCH(png_with_markers, Png, 32, ".png", 1201, 904);
FIGURE_BENCH(pdf_line, Pdf, 30, ".pdf", 1201, 0);
FIGURE_BENCH(png_line, Png, 32, ".png", 1201, 0);
FIGURE_BENCH(pdf_markers, Pdf, 30, ".pdf", 0, 904);
FIGURE_BENCH(png_markers, Png, 32, ".png", 0, 904);

BENCHMARK_MAIN();
