// libFuzzer target: any input read as the settings file MIRSET.
#include <unistd.h>

#include <fstream>

#include "core/core.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::Screen screen;
  // The reader takes a path; one scratch file per fuzzing process.
  static const std::string path = "/tmp/miradox-fuzz-mirset-" + std::to_string(getpid());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  core::SettingsFile f = core::read_settings(path);
  if (!f.exists) std::abort();
  return 0;
}
