// Start-up to the main menu, measured as a whole process: the headless program is run
// with the default store budget and quits at the menu without storing anything.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

static void BM_StartupToMenu(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("miradox-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path script = dir / "quit.keys";
  std::ofstream(script) << "QN";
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
  fs::remove_all(dir);
}
BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
