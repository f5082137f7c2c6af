// The live state of one run: the display and keys, the toolkit, the table store, the
// plot parameter set and the program core's own settings. main creates one; tests can
// build a fresh one.
#pragma once
#include <cstdint>
#include <string>

#include "data/params.h"
#include "data/saved_state.h"
#include "data/store.h"
#include "device/library.h"
#include "entry/entry.h"
#include "plot/plot.h"
#include "platform/frontend.h"
#include "platform/hardware.h"
#include "platform/video.h"
#include "screen/screen.h"
#include "util/text.h"

namespace core {

inline constexpr std::string_view kVersionText = "  Version 5.22   ";
inline constexpr std::string_view kSettingsFile = "MIRSET";
using FileName = util::Text<48>;

struct Session {
  Session(platform::Video& v, platform::Frontend& f, platform::Hardware hw, int64_t budget)
      : toolkit(v, f, hw), scope(toolkit), budget_bytes(budget) {}

  screen::Toolkit toolkit;
  screen::ToolkitScope scope;
  data::TableStore store;
  data::PlotParams params;
  entry::EquationMemory equations;  // the equation generator's memory for the run
  device::Library lib;              // the drawing library's state
  plot::PlotState plot_state;       // what the plot driver keeps between plots
  plot::ItemColours item_colours{1, 1, 1, 1, 1, 1};  // settled at start-up

  int64_t budget_bytes;   // what a store request may cost at most
  int32_t KDOS = 0;       // K bytes kept free for the temporary exit
  int32_t IDEV = 0;       // current plotting device
  int32_t LASTDV = 0;     // screen device settled at start-up
  int32_t ITABLE = 1;     // table chosen on the menu
  // "MIRSET" in the directory the program started in: a directory changed on the file
  // form must not move the settings away from where the next start looks for them.
  std::string settings_path = std::string(kSettingsFile);
  FileName data_name{"NONE"}, param_name{"NONE"};
  std::string status_line = std::string(34, ' ');  // the menu's device status line
  // What was last stored or read, so that quitting asks to store only when it matters.
  data::SavedState saved;
  // A line for the menu's message row (row 23, below the frame), shown the next time the
  // menu is drawn and then dropped.
  std::string message;

  // A store request succeeds when its cost fits the budget.
  bool store_fits(int32_t tables, int32_t rows, int32_t cols) const {
    return tables >= 1 && rows >= 1 && cols >= 1 &&
           data::TableStore::cost_bytes(tables, rows, cols) <= budget_bytes;
  }
};

// The store budget from MIRADOX_STORE_KB (default 16384 K bytes).
int64_t store_budget_from_env();

}  // namespace core
