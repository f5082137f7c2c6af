// What every libFuzzer target here shares: a toolkit over an in-memory display whose
// every key wait is answered with Return, so a reader's messages never stop the run,
// and a check that a store never claims more than its capacity.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/store.h"
#include "platform/video.h"
#include "screen/screen.h"
#include "support/return_keys.h"

namespace fuzz {

// The live toolkit for one input.
struct Screen {
  Screen() { screen::IOINIT(350); }
  platform::Video video;
  testing_support::ReturnKeys keys;
  screen::Toolkit toolkit{video, keys};
  screen::ToolkitScope scope{toolkit};
};

inline std::string text_of(const uint8_t* bytes, size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes), size);
}

// A count beyond the store's capacity is a finding, as a crash is.
inline void check_store(const data::TableStore& s) {
  for (int32_t t = 1; t <= s.MAXTAB; ++t)
    if (s.rows(t) < 0 || s.rows(t) > s.MAXROW || s.cols(t) < 0 || s.cols(t) > s.MAXCOL) std::abort();
}

}  // namespace fuzz
