// Start-up to the main menu, measured as a whole process: the headless program is run
// with the default store budget and quits at the menu without storing anything.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the headless program on `keys` in `dir` for every iteration of `state`.
void run_sessions(benchmark::State& state, const fs::path& dir, const std::string& keys) {
  const fs::path script = dir / "session.keys";
  std::ofstream(script) << keys;
  setenv("MIRADOX_ADAPTER", "vga", 1);
  setenv("MIRADOX_STORE_KB", "16384", 1);
  const std::string binary = MIRADOX_BINARY;
  const std::string script_path = script.string();
  for (auto _ : state) {
    fs::remove(dir / "MIRSET");
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    char* argv[] = {const_cast<char*>(binary.c_str()), const_cast<char*>("--script"),
                    const_cast<char*>(script_path.c_str()), nullptr};
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the program");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program did not quit normally");
      break;
    }
  }
}

fs::path bench_dir(const char* what) {
  const fs::path dir = fs::temp_directory_path() / ("miradox-bench-" + std::string(what) + "-" +
                                                    std::to_string(getpid()));
  fs::create_directories(dir);
  return dir;
}

}  // namespace

// Start-up with the default store budget, the menu, and quitting without storing.
static void BM_StartupToMenu(benchmark::State& state) {
  const fs::path dir = bench_dir("startup");
  run_sessions(state, dir, "QN");
  fs::remove_all(dir);
}
BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole session around one plot: start, read a DATA file of a 50,000-row curve, "D" on
// the VGA screen up to its key wait, back to the menu and quit.
static void BM_PlotOf50kRowsWholeProcess(benchmark::State& state) {
  const fs::path dir = bench_dir("plot");
  std::ofstream data(dir / "big.dat", std::ios::binary);
  data << " V4.14\r\n          40           1       50000           2\r\n"
       << std::string(50, ' ') << "\r\n \\X            \\Y           \r\n";
  char row[64];
  for (int i = 1; i <= 50000; ++i) {
    const double x = i * 10.0 / 50000.0;
    std::snprintf(row, sizeof row, "****   %14.6E%14.6E\r\n", x, 5.0 + 4.0 * std::sin(x));
    data << row;
  }
  data.close();
  run_sessions(state, dir, "FRbig.dat<Enter>NONE<F10>DxQN");
  fs::remove_all(dir);
}
BENCHMARK(BM_PlotOf50kRowsWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
