// libFuzzer target for the DATA and PLOT PARAMETERS readers: any input is read as both
// kinds of file into a small store and a parameter set; every message is answered with
// Return. A crash, a sanitizer report, an exception or a count beyond the store's
// capacity is a finding. Not built by default; build it with clang, for example:
//
//   cd /work/main && clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined \
//     -Isrc tests/fuzz/fuzz_data_readers.cpp src/data/*.cpp src/screen/*.cpp \
//     src/util/*.cpp src/platform/{video,console,cp437,shell,hardware,dosfs}.cpp \
//     -o /tmp/fuzz_data_readers
//   /tmp/fuzz_data_readers -max_total_time=300 -max_len=4096 tests/golden/data
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/data.h"
#include "platform/frontend.h"
#include "platform/video.h"
#include "screen/screen.h"

namespace {

// Answers every key wait with Return.
class ReturnKeys : public platform::Frontend {
 public:
  platform::Key wait_key() override { return {13, 0}; }
  std::optional<platform::Key> poll_key() override { return platform::Key{13, 0}; }
  void beep(bool) override {}
};

void check_store(const data::TableStore& s) {
  for (int32_t t = 1; t <= s.MAXTAB; ++t)
    if (s.rows(t) < 0 || s.rows(t) > s.MAXROW || s.cols(t) < 0 || s.cols(t) > s.MAXCOL) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  platform::Video video;
  ReturnKeys keys;
  screen::Toolkit tk(video, keys);
  screen::ToolkitScope scope(tk);
  screen::IOINIT(350);
  const std::string text(reinterpret_cast<const char*>(bytes), size);

  data::TableStore store;
  store.obtain(3, 50, 4);
  {
    data::InputLines in(text);
    data::Version v = data::read_version(in);
    data::read_data_file(in, v, store);
  }
  check_store(store);

  data::PlotParams params;
  data::set_defaults(params, store);
  data::InputLines in(text);
  data::Version v = data::read_version(in);
  data::read_param_file(in, v, params);
  return 0;
}
