// Built with the address and undefined-behaviour sanitizers for the tests of output
// files: starts storing argv[1] as the plot command does (named temporary file, the
// command's handling of signals and abnormal ends), then halts in the middle by a
// sanitizer's report: "address" reads past a heap block, "undefined" overflows an int.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  platform::remove_output_temporaries_on_signals();
  int error = 0;
  auto out = platform::OutputFile::open(argv[1], error, platform::OutputFile::Temp::Named);
  if (!out || !out->write(std::string(1 << 20, 'x'))) return 2;
  if (std::strcmp(argv[2], "address") == 0) {
    std::vector<int> block(4);
    volatile int* p = block.data();
    return p[argc + 2];
  }
  volatile int big = INT_MAX;
  return big + argc;
}
