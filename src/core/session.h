// The live state of one run: the display and keys, the toolkit, the table store, the
// plot parameter set and the program core's own settings. main creates one; tests can
// build a fresh one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
// Beside it, the figure size asked last (MIRSET's records stay as they are).
inline constexpr std::string_view kFigureSizeFile = "MIRFIG";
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
  // The start-up is over: from here on the tables and the plot description are the
  // user's work, which the recovery files keep. Before, they hold only what the start
  // set up (and recovery files not yet read back are still where they were).
  bool started = false;
  // What the last file command (or the recovery at start-up) did, shown once in the two
  // free rows below the menu's frame and then dropped.
  std::vector<std::string> menu_message;

  // A store request succeeds when its cost fits the budget.
  bool store_fits(int32_t tables, int32_t rows, int32_t cols) const {
    return tables >= 1 && rows >= 1 && cols >= 1 &&
           data::TableStore::cost_bytes(tables, rows, cols) <= budget_bytes;
  }
};

// The default store budget in K bytes (2.75 G bytes): 8 tables of 6 columns and
// 10,252,739 rows, so a ten-million-row log loads without a setting. The store only
// occupies the pages written, so the budget costs nothing until such tables are loaded.
inline constexpr int64_t kDefaultStoreKB = 2883584;
// The store budget from MIRADOX_STORE_KB (default kDefaultStoreKB).
int64_t store_budget_from_env();

}  // namespace core
