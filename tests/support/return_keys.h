// A front end that answers every key wait with Return, as a patient user would: readers
// under random input (the robustness tests, the fuzz targets) then never stop at a message.
// A question that refuses Return (the program beeps) gets N next, then Escape, then Return
// again, so a Y/N question cannot hold a run for ever.
#pragma once
#include <array>

#include "platform/frontend.h"

namespace testing_support {

class ReturnKeys : public platform::Frontend {
 public:
  platform::Key wait_key() override {
    static constexpr std::array<uint8_t, 3> kAnswers = {13, 'N', 27};
    attempt_ = refused_ ? attempt_ + 1 : 0;
    refused_ = false;
    return {kAnswers[attempt_ % kAnswers.size()], 0};
  }
  std::optional<platform::Key> poll_key() override { return platform::Key{13, 0}; }
  void beep(bool) override { refused_ = true; }

 private:
  bool refused_ = false;
  size_t attempt_ = 0;
};

}  // namespace testing_support
