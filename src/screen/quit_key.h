// Ctrl-C (and Ctrl-Break) at any key wait asks to quit. The frontend that the toolkit
// reads keys from is wrapped in a QuitKeyFilter, which turns that key into a QuitRequest
// thrown from the wait; the main loop catches it and runs the quit sequence, so the store
// question comes first, as with Q. Every other key and call passes through unchanged.
#pragma once
#include "platform/frontend.h"

namespace screen {

struct QuitRequest {};

class QuitKeyFilter : public platform::FrontendFilter {
 public:
  using FrontendFilter::FrontendFilter;
  platform::Key wait_key() override { return checked(inner_.wait_key()); }
  std::optional<platform::Key> poll_key() override {
    auto key = inner_.poll_key();
    if (key) checked(*key);
    return key;
  }

 private:
  static platform::Key checked(platform::Key key) {
    if (key.ch == platform::ctrl::C && key.scan == 0) throw QuitRequest{};
    return key;
  }
};

}  // namespace screen
