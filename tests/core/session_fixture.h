// A fresh session over a scripted display, with the toolkit initialised.
#pragma once
#include "core/core.h"
#include "support/test_support.h"

struct SessionFixture {
  explicit SessionFixture(std::string_view keys, int64_t budget = 16384LL * 1024,
                          std::string_view adapter = "vga")
      : hw(platform::hardware_for(adapter)),
        display(keys, hw.text_mode),
        session(display.video, display.frontend, hw, budget) {
    screen::IOINIT(350);
  }
  platform::Hardware hw;
  testing_support::ScriptedDisplay display;
  core::Session session;
};
