// A fresh toolkit over a scripted display, a small table store and a parameter set with
// its start-up defaults (VGA colours), for one test of a layout form.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "data/params.h"
#include "data/store.h"
#include "layout/layout.h"
#include "screen/screen.h"
#include "support/test_support.h"

struct LayoutFixture {
  explicit LayoutFixture(std::string_view keys)
      : display(keys), toolkit(display.video, display.frontend), scope(toolkit) {
    screen::IOINIT(350);
    store.obtain(4, 50, 6);
    data::set_defaults(p, store);
    data::set_device_defaults(p, 27, false);
  }
  // Runs a form that must use up exactly the script's keys.
  void run(const std::function<void()>& form) {
    form();
    EXPECT_TRUE(display.frontend.finished()) << "keys left over";
  }
  // Runs a form until the script has no keys left, leaving the screen as it was then.
  void run_until_keys_end(const std::function<void()>& form) {
    EXPECT_THROW(form(), platform::ScriptExhausted);
  }
  std::string row(int r) const { return display.row(r); }
  std::string cells(int r, int c, int n) const { return display.row(r).substr(c, n); }
  uint8_t attr(int r, int c) const { return display.video.get(r, c).attr; }
  int beeps() const { return display.frontend.beeps(); }

  testing_support::ScriptedDisplay display;
  screen::Toolkit toolkit;
  screen::ToolkitScope scope;
  data::TableStore store;
  data::PlotParams p;
};

// A screen row built from the form's (column, text) positions over blanks, with the
// full-screen frame's vertical lines at columns 0 and 79 when `framed`.
inline std::string expected_row(std::initializer_list<std::pair<int, std::string>> pieces,
                                bool framed = true) {
  std::string r(80, ' ');
  if (framed) r[0] = r[79] = '\xB3';
  for (const auto& [col, text] : pieces) r.replace(col, text.size(), text);
  return r;
}
