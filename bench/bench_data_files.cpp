// The DATA file and the general-file reader on big inputs: writing and reading back
// 8 tables of 50,000 rows and 6 columns, and importing a 50,000-line text file as-is.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "bench_headless.h"
#include "data/data.h"
#include "platform/script_frontend.h"
#include "platform/video.h"
#include "screen/screen.h"

namespace {

// Eight tables of 50,000 rows and 6 columns: 2.4 million values, the size that every DATA file
// benchmark here writes and reads.
constexpr int32_t kTables = 8, kRows = 50000, kCols = 6;

// Builds the store that the write and read benchmarks share, filled through the writer from
// without_undo; each value is i * 0.37 + c - t, so table 1, row 1, column 1 holds 0.37.
data::TableStore full_store() {
  data::TableStore s;
  s.obtain(kTables, kRows, kCols);
  data::TableWriter write = s.without_undo();
  for (int32_t t = 1; t <= kTables; ++t) {
    write.set_counts(t, kRows, kCols);
    write.set_title(t, "Benchmark table");
    for (int32_t i = 1; i <= kRows; ++i)
      for (int32_t c = 1; c <= kCols; ++c) write.set_value(t, i, c, static_cast<float>(i) * 0.37f + c - t);
  }
  return s;
}

// The process id keeps concurrent runs apart, and name is appended right after it, as in
// miradox-bench-1234.dat.
std::string temp_path(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("miradox-bench-") + std::to_string(getpid()) + name))
      .string();
}

void BM_WriteDataFileToMemory(benchmark::State& state) {
  Headless h;
  const data::TableStore s = full_store();
  for (auto _ : state) {
    // A fresh sink for each iteration, so each write starts empty and does not append to the last
    // one's text.
    data::StringSink sink;
        if (data::write_data_file(sink, s) != 0) state.SkipWithError("write failed");
    benchmark::DoNotOptimize(sink.data().data());
  }
}
BENCHMARK(BM_WriteDataFileToMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// To the disk as the storing path does it: a temporary file, flushed, renamed over.
void BM_WriteDataFileToDisk(benchmark::State& state) {
  Headless h;
  const data::TableStore s = full_store();
  // One path for every iteration: each open and commit replaces the file, and the size it ends
  // with gives the MB counter.
  const std::string path = temp_path(".dat");
  for (auto _ : state) {
    int error = 0;
    auto out = data::OutputFile::open(path, error);
    if (!out || data::write_data_file(*out, s) != 0 || out->commit() != 0) state.SkipWithError("write failed");
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteDataFileToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadDataFile(benchmark::State& state) {
  Headless h;
  const std::string path = temp_path(".dat");
  {
    int error = 0;
    auto out = data::OutputFile::open(path, error);
    data::write_data_file(*out, full_store());
    out->commit();
  }
  // One store is obtained at full size outside the loop, and each iteration reads into it again.
  data::TableStore s;
  s.obtain(kTables, kRows, kCols);
  for (auto _ : state) {
    int error = 0;
    auto in = data::InputLines::open_file(path, error);
    // The version is read before the body and handed to read_data_file.
    data::Version v = data::read_version(*in);
    if (!data::read_data_file(*in, v, s)) state.SkipWithError("read failed");
  }
  // Checked once after the loop, on the last table only, from the final read.
  if (s.rows(kTables) != kRows) state.SkipWithError("not all rows read");
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportGeneralFileAsIs(benchmark::State& state) {
  const std::string path = temp_path(".txt");
  {
    std::ofstream f(path);
    // Six numbers per line (i, i/2, -i, i mod 97, i/800 and 7), with a comma in place of one
    // blank, matching kCols.
    for (int i = 1; i <= kRows; ++i)
      f << i << ' ' << i * 0.5 << ", " << -i << "  " << i % 97 << ' ' << i * 1.25e-3 << ' ' << 7 << '\n';
  }
  data::TableStore s;
  s.obtain(2, kRows, kCols);
  for (auto _ : state) {
    // Built inside the loop so every import starts its scripted answers from the first key; its
    // construction is part of the time.
    Headless h("1<Enter>N<Enter>0<Enter>0<Enter>1<Enter>");
    int error = 0;
    auto in = data::InputLines::open_file(path, error);
    int32_t t = 0, rows = 0, cols = 0;
    data::read_general_file(*in, s, t, rows, cols);
    if (rows != kRows || cols != kCols) state.SkipWithError("not all rows read");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ImportGeneralFileAsIs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
