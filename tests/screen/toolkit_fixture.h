// A toolkit over a scripted display, installed for one test.
#pragma once
#include <gtest/gtest.h>

#include "screen/screen.h"
#include "support/test_support.h"

// Members are built in declaration order: the display, then the toolkit over its video and front
// end, then the scope that installs that toolkit, so IOINIT in the body runs against it.
struct ToolkitFixture {
  explicit ToolkitFixture(std::string_view keys = "", platform::Hardware hw = {})
      : display(keys), toolkit(display.video, display.frontend, hw), scope(toolkit) {
    screen::IOINIT(350);
  }
  std::string row(int r) const { return display.row(r); }
  std::string cells(int r, int c, int n) const { return display.row(r).substr(c, n); }
  uint8_t attr(int r, int c) const { return display.video.get(r, c).attr; }
  testing_support::ScriptedDisplay display;
  screen::Toolkit toolkit;
  screen::ToolkitScope scope;
};
