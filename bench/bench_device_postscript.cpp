// One PLINE of 50,000 points with markers into a PostScript file (target: under 60 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "bench_device_curve.h"
#include "device/device.h"
#include "device/postscript.h"
#include "platform/printer.h"

static void BM_PostScriptPlineWithMarkers(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("miradox-bench-" + std::to_string(getpid()) + ".ps"))
          .string();
  device::Library lib;
  lib.IDEV = device::dev::POSTSCRIPT;
  lib.XMIN = 0.0f;
  lib.XMAX = 10.0f;
  lib.YMIN = 0.0f;
  lib.YMAX = 100.0f;
  // Scaling is set once, before timing; each iteration then builds its own backend and output
  // sink.
  device::PSSCAL(lib, 1);
  const BenchCurve curve;
  size_t bytes = 0;
  for (auto _ : state) {
    lib.backend = std::make_unique<device::PostScriptBackend>();
    // Every iteration writes to the same path, so the size read after the loop is that of the last
    // file.
    lib.ps.out = std::make_unique<platform::FileSink>(path);
    lib.ps.dash = 0;
    device::write_postscript_prolog(lib, false);
    // Line type 1 and marker 4 over the default 50,000-point curve.
    device::PLINE(lib, curve.x, curve.y, static_cast<int32_t>(curve.x.size()), 1, 4);
    device::PSEND(lib);  // "showpage" and close
    // Dropping the backend ends each iteration with no writer left over for the next one.
    lib.backend.reset();
  }
  bytes = std::filesystem::file_size(path);
  std::filesystem::remove(path);
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(curve.x.size()));
}
BENCHMARK(BM_PostScriptPlineWithMarkers)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
