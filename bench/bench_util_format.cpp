// The DATA file's hot paths: 2.4 million reals written in 1PE14.6 (budget 400 ms in all)
// and read back free-form (budget 500 ms); the plot files' F10.3 beside std::to_chars. Each iteration handles all 2.4 million.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/format.h"

namespace {

// 400,000 rows of 6 columns give the 2.4 million reals that each benchmark handles per iteration.
constexpr int kRows = 400000;
constexpr int kColumns = 6;  // 2.4 million reals

const std::vector<float>& sample_values() {
  // Built once on first use with a fixed seed, so every benchmark and every run sees the same
  // values: a mantissa in [-10, 10) times 10 to a power from -12 to 12.
  static const std::vector<float> values = [] {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> mantissa(-10.0f, 10.0f);
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::vector<float> v(kRows * kColumns);
    for (float& x : v) x = mantissa(rng) * std::pow(10.0f, static_cast<float>(exponent(rng)));
    return v;
  }();
  return values;
}

void BM_EditE_1PE14_6(benchmark::State& state) {
  const auto& values = sample_values();
  std::string out;
  out.reserve(14 * 1000);
  for (auto _ : state) {
    for (size_t i = 0; i < values.size(); ++i) {
      // Clearing every 1,000 values keeps the string near its reserved size, so the time goes to
      // formatting and not to growth; 14, 6 and 1 are the width, digits and scale of 1PE14.6.
      if (i % 1000 == 0) out.clear();
      util::edit_e(out, values[i], 14, 6, 1);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_EditE_1PE14_6)->Unit(benchmark::kMillisecond);

// The plot files' coordinates: F10.3 of values in plotter ranges.
void BM_EditF_F10_3(benchmark::State& state) {
  const auto& values = sample_values();
  std::string out;
  out.reserve(10 * 1000);
  for (auto _ : state) {
    for (size_t i = 0; i < values.size(); ++i) {
      if (i % 1000 == 0) out.clear();
      // fmod brings each value inside (-10000, 10000) so that it fits F10.3; for example 12345.6
      // becomes 2345.6.
      util::edit_f(out, std::fmod(values[i], 10000.0f), 10, 3);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_EditF_F10_3)->Unit(benchmark::kMillisecond);

// The bare library conversion of the same values to three places, for comparison.
void BM_ToCharsFixedBaseline(benchmark::State& state) {
  const auto& values = sample_values();
  // Values under 10000 in magnitude take at most about ten characters in fixed form to three
  // places, well inside this buffer.
  char buf[64];
  for (auto _ : state) {
    size_t total = 0;
    for (float v : values)
      total += static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, static_cast<double>(std::fmod(v, 10000.0f)),
                                                 std::chars_format::fixed, 3)
                                       .ptr -
                                   buf);
    // Summing the lengths gives the loop a result to keep, so the conversions are not removed.
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_ToCharsFixedBaseline)->Unit(benchmark::kMillisecond);

// For comparison on a loaded machine: the bare library conversion to seven digits.
void BM_ToCharsBaseline(benchmark::State& state) {
  const auto& values = sample_values();
  char buf[32];
  for (auto _ : state) {
    size_t total = 0;
    // Scientific form with precision 6 gives seven significant digits, as 1PE14.6 shows.
    for (float v : values)
      total += static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, static_cast<double>(v),
                                                 std::chars_format::scientific, 6)
                                       .ptr -
                                   buf);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_ToCharsBaseline)->Unit(benchmark::kMillisecond);

std::string write_rows(const util::EditList& row_list) {
  const auto& values = sample_values();
  std::string text;
  // Each row takes 7 characters for I4 and 3X, 14 for each of the 6 reals and 2 for CR LF: 93
  // bytes, 37.2 million for all rows.
  text.reserve(static_cast<size_t>(kRows) * (7 + 14 * kColumns + 2));
  std::vector<util::Item> items(kColumns + 1);
  for (int r = 0; r < kRows; ++r) {
    // The leading integer is the row number counted from 41, so row 0 writes 41.
    items[0] = int32_t{41 + r};
    for (int c = 0; c < kColumns; ++c) items[c + 1] = values[static_cast<size_t>(r) * kColumns + c];
    // Appends this row's records to text, ending each with CR LF.
    row_list.append_records(text, items, "\r\n");
  }
  return text;
}

// The DATA writer's row records with a list parsed once.
void BM_DataRows_EditList(benchmark::State& state) {
  // Parsed once outside the loop; each iteration builds the whole 37 MB text.
  util::EditList row_list("(I4,3X,1P,10E14.6)");
  for (auto _ : state) benchmark::DoNotOptimize(write_rows(row_list));
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_DataRows_EditList)->Unit(benchmark::kMillisecond);

// The same through format_records, which parses the list for every row.
void BM_DataRows_FormatRecords(benchmark::State& state) {
  const auto& values = sample_values();
  std::vector<util::Item> items(kColumns + 1);
  for (auto _ : state) {
    size_t total = 0;
    for (int r = 0; r < kRows; ++r) {
      items[0] = int32_t{41 + r};
      for (int c = 0; c < kColumns; ++c)
        items[c + 1] = values[static_cast<size_t>(r) * kColumns + c];
      // Only the first record's length is summed; it serves to keep the result alive.
      total += util::format_records("(I4,3X,1P,10E14.6)", items).front().size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_DataRows_FormatRecords)->Unit(benchmark::kMillisecond);

void read_rows(util::LineSource& lines) {
  util::FreeFormReader reader(lines);
  float sum = 0;
  for (int r = 0; r < kRows; ++r) {
    // Each row is one statement: its leading row number is skipped, then six reals are read, and
    // any short or bad field throws instead of being counted.
    reader.begin_statement();
    if (reader.skip() != util::ReadStatus::Ok) throw std::runtime_error("short file");
    for (int c = 0; c < kColumns; ++c) {
      float v = 0;
      if (reader.read(v) != util::ReadStatus::Ok) throw std::runtime_error("bad real");
      sum += v;
    }
  }
  benchmark::DoNotOptimize(sum);
}

void BM_FreeFormRead_Memory(benchmark::State& state) {
  // The text comes from the same writer, built once before timing; a fresh StringLines for each
  // iteration reads it from the start.
  std::string text = write_rows(util::EditList("(I4,3X,1P,10E14.6)"));
  for (auto _ : state) {
    util::StringLines lines(text);
    read_rows(lines);
  }
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_FreeFormRead_Memory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
