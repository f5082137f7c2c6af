// Reading numbers: the number scanner on single items and on list fields, and the
// general-file import of a 1,000,000-line file of three columns (the size compared with
// numpy.loadtxt and an awk column sum), as-is and by items, echo to the screen included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_headless.h"
#include "data/data.h"
#include "platform/script_frontend.h"
#include "platform/video.h"
#include "screen/screen.h"

namespace {

constexpr int32_t kLines = 1000000;

const std::vector<std::string>& sample_items() {
  static const std::vector<std::string> items = {
      "1", "-5.7547E-004", "81.5", "0.0005", "123456.789", "-1.25e+12", "3.14159265", "42", "2/27/2003", "1e-30"};
  return items;
}

void BM_ReadItem(benchmark::State& state) {
  const auto& items = sample_items();
  float v = 0.0f;
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen::read_item(items[k], v));
    k = k + 1 == items.size() ? 0 : k + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadItem);

void BM_GETVLS_Line(benchmark::State& state) {
  const std::string line = "  12.5   -3.25E-003   1234567   0.0005   7.125e+10   -42   3.14159   2.71828";
  std::vector<float> v(20);
  for (auto _ : state) {
    int32_t n = 0, st = 0;
    screen::GETVLS(line, 1, static_cast<int32_t>(line.size()), v, n, 20, st);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_GETVLS_Line);

std::string made_file;  // removed when the benchmarks end

// The file numpy.loadtxt and awk are timed on: 1e6 lines of three blank-separated numbers.
const std::string& big_file() {
  static const std::string path = [] {
    std::string p = (std::filesystem::temp_directory_path() /
                     ("miradox-bench-import-" + std::to_string(getpid()) + ".txt"))
                        .string();
    std::ofstream f(p);
    for (int i = 1; i <= kLines; ++i) f << i << ' ' << i * 0.001 << ' ' << -1.5e-3 * (i % 977) << '\n';
    made_file = p;
    return p;
  }();
  return path;
}

void import(benchmark::State& state, const std::string& mode_keys, int32_t want_cols) {
  const std::string& path = big_file();
  data::TableStore s;
  s.obtain(1, kLines, 3);
  for (auto _ : state) {
    Headless h("1<Enter>N<Enter>0<Enter>0<Enter>" + mode_keys);
    int error = 0;
    auto in = data::InputLines::open_file(path, error);
    int32_t t = 0, rows = 0, cols = 0;
    data::read_general_file(*in, s, t, rows, cols);
    if (rows != kLines || cols != want_cols) state.SkipWithError("not all rows read");
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_ImportMillionLinesAsIs(benchmark::State& state) { import(state, "1<Enter>", 3); }
BENCHMARK(BM_ImportMillionLinesAsIs)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

void BM_ImportMillionLinesByItems(benchmark::State& state) { import(state, "2<Enter>3 1<Enter>", 2); }
BENCHMARK(BM_ImportMillionLinesByItems)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

// 3,000 lines: 145 blocks of data parted by blank lines, each block opened by comment
// lines; read whole after one "Y".
void BM_ImportBlocksAfterYes(benchmark::State& state) {
  std::string text;
  int lines = 0;
  for (int b = 0; b < 145 && lines < 3000; ++b) {
    if (b > 0) text += "\n", ++lines;
    text += "# block " + std::to_string(b) + "\n! station 4\n", lines += 2;
    for (int i = 0; i < 17; ++i, ++lines)
      text += std::to_string(b) + "\t" + std::to_string(i * 0.25) + "\t-5.7547E-004\n";
  }
  data::TableStore s;
  s.obtain(1, 3000, 3);
  for (auto _ : state) {
    Headless h("1<Enter>N<Enter>0<Enter>0<Enter>1<Enter>Y");
    data::InputLines in(text);
    int32_t t = 0, rows = 0, cols = 0;
    data::read_general_file(in, s, t, rows, cols);
    if (rows != 145 * 17) state.SkipWithError("not all blocks read");
  }
}
BENCHMARK(BM_ImportBlocksAfterYes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!made_file.empty()) std::filesystem::remove(made_file);
  return 0;
}
