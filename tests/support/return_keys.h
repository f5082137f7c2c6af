// A front end that answers every key wait with Return, as a patient user would: readers
// under random input (the robustness tests, the fuzz targets) then never stop at a message.
#pragma once
#include "platform/frontend.h"

namespace testing_support {

class ReturnKeys : public platform::Frontend {
 public:
  platform::Key wait_key() override { return {13, 0}; }
  std::optional<platform::Key> poll_key() override { return platform::Key{13, 0}; }
  void beep(bool) override {}
};

}  // namespace testing_support
