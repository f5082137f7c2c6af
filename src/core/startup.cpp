// Start-up: the sizing screen, the search for the largest table store that fits the
// budget, the DOS reserve back-off and the settings file of the last run.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/core.h"
#include "device/device_table.h"
#include "screen/quit_key.h"
#include "util/format.h"

namespace core {
namespace {

using screen::colors;

// Writes a fixed text with a number set into it at column `at` (all on one row); a
// number wider than its field moves the rest of the text right.
void text_with_number(int32_t row, int32_t col, std::string text, int32_t value, int width, int32_t at) {
  text.replace(static_cast<size_t>(at - col), static_cast<size_t>(width), util::count_text(value, width));
  screen::WRITS(row, col, colors().ITEXT, text);
}

void sizing_screen() {
  screen::FILBOX(0, 23, 0, 79, ' ', colors().IBACK);
  screen::FRAMET(colors().IBACK, " M I R A D O X ");
  screen::FILBOX(3, 3, 1, 78, ' ', colors().IHILIT);
  screen::WRITS(3, 27, colors().IHILIT, "COMPUTING MEMORY ALLOCATION");
  screen::WRITS(10, 11, colors().ITEXT, "Computing max storage...trying      rows per table.");
}

bool sizes_valid(const std::array<int32_t, 4>& s, int64_t budget) {
  const auto [tabs, rows, cols, kdos] = s;
  return tabs >= 1 && cols >= 1 && cols <= 6 && rows >= 0 && rows <= 100'000'000 && kdos >= 0 &&
         static_cast<int64_t>(kdos) * 1024 < budget;
}

}  // namespace

void CountField::show(int64_t value, int32_t attr) {
  std::string text = util::count_text(value, width_);
  const bool wide = text.size() > static_cast<size_t>(width_);
  if (!wide && widened_ == 0) return screen::WRITS(row_, col_, width_, attr, text);
  text += tail_;
  if (text.size() < widened_) text.append(widened_ - text.size(), ' ');
  widened_ = wide ? text.size() : 0;
  screen::WRITS(row_, col_, attr, text);
}

int64_t store_budget_from_env() {
  const char* kb = std::getenv("MIRADOX_STORE_KB");
  if (kb) {
    char* end = nullptr;
    long long v = std::strtoll(kb, &end, 10);
    if (end != kb && *end == '\0' && v > 0) return v * 1024;
  }
  return kDefaultStoreKB * 1024;
}

std::optional<SizingResult> size_store(Session& s, int32_t MAXTAB, int32_t MAXROW, int32_t MAXCOL,
                                       int32_t KDOS, bool first) {
  int32_t ISTEP = 25;
  // Each trial is shown, but only the last one before a key wait or the end can be
  // seen: showing that one alone keeps a search over millions of rows instant.
  CountField shown(first ? 10 : 15, 42, 4, " rows per table.");
  std::optional<int32_t> unshown;
  const auto show_trial = [&] {
    if (unshown) shown.show(*unshown, colors().ITEXT);
    unshown.reset();
  };
  for (;;) {
    MAXROW += ISTEP;
    if (MAXROW < 50) {
      show_trial();
      text_with_number(5, 1, "Not enough room for    tables", MAXTAB, 2, 21);
      if (--MAXTAB < 1) {
        screen::CLS();
        screen::console_line(" Sorry.  Not enough room in machine to load.");
        throw screen::ProgramStop(" Sorry.  Not enough room in machine to load.");
      }
      MAXROW = 50;
      text_with_number(5, 1, "Backed off to    tables", MAXTAB, 2, 15);
      screen::HITKEY();
    }
    unshown = MAXROW;
    const bool failed = !s.store_fits(MAXTAB, MAXROW, MAXCOL);
    if (ISTEP > 0 && failed) {
      ISTEP = -1;
      continue;
    }
    if (ISTEP >= 0 || failed) continue;
    break;
  }
  show_trial();

  const int32_t NDOSRW = static_cast<int32_t>((static_cast<int64_t>(KDOS) * 1024) / (4LL * MAXTAB * MAXCOL + 6));
  text_with_number(first ? 11 : 16, 11, "Backing off      rows to leave room for temp exit to DOS", NDOSRW, 4, 23);
  MAXROW -= NDOSRW;
  if (NDOSRW != 0 && !s.store_fits(MAXTAB, MAXROW, MAXCOL)) return std::nullopt;
  return SizingResult{MAXTAB, MAXROW, MAXCOL};
}

namespace {

void start(Session& s) {
  screen::IOINIT(350);
  int32_t IDEV = screen::GETADP();
  s.IDEV = IDEV;
  const bool mono = IDEV == device::dev::HERCULES;
  colors().IBACK = colors().ITEXT = mono ? 7 : 31;
  colors().IHILIT = mono ? 112 : 117;
  s.data_name = "NONE";
  s.param_name = "NONE";
  s.KDOS = 0;

  sizing_screen();
  auto found = size_store(s, 8, 50, 6, 0, true);
  // With no reserve the back-off never requests again, so the first pass always succeeds.
  SizingResult sizes = *found;

  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (!ec) s.settings_path = (here / kSettingsFile).string();
  s.lib.fig.size_file = (std::filesystem::path(s.settings_path).parent_path() / kFigureSizeFile).string();
  SettingsFile settings = read_settings(s.settings_path);
  if (settings.exists) {
    // An unreadable first record is ignored like any bad record: the colour set is then
    // the toolkit's defaults, not the sizing screen's three attributes left half-set.
    if (settings.colours) colors().from_array(*settings.colours);
    else colors() = screen::COLORS(util::Text<48>(kSettingsFile).view());
    if (settings.data_name) s.data_name = *settings.data_name;
    if (settings.param_name) s.param_name = *settings.param_name;
    if (settings.LASTDV) s.LASTDV = *settings.LASTDV;
    // Record 4 missing or out of its ranges: the pass runs again from what was found.
    std::array<int32_t, 4> from{sizes.MAXTAB, sizes.MAXROW, sizes.MAXCOL, 0};
    if (settings.sizes && sizes_valid(*settings.sizes, s.budget_bytes)) from = *settings.sizes;
    const auto [tabs, rows, cols, kdos] = from;
    screen::WRITS(13, 11, colors().ITEXT, "Based on last MIRADOX run:");
    std::string line = "Re-computing max # rows for    tables,   cols,     K bytes";
    line.replace(28, 2, util::i_text(tabs, 2));
    line.replace(39, 1, util::i_text(cols, 1));
    line.replace(47, 3, util::i_text(kdos, 3));
    screen::WRITS(14, 11, colors().ITEXT, line);
    screen::WRITS(15, 11, colors().ITEXT, "for temp exit to DOS.   Trying      rows per table.");
    // A remembered reserve that leaves no rows is treated like a missing record.
    if (auto again = size_store(s, tabs, rows, cols, kdos, false)) {
      sizes = *again;
      s.KDOS = kdos;
    }
  } else {
    colors() = screen::COLORS(util::Text<48>(kSettingsFile).view());
  }
  s.store.obtain(sizes.MAXTAB, sizes.MAXROW, sizes.MAXCOL);
  s.store.without_undo().clear_all();
  settle_display(s);
  s.saved.all_saved(s.store, s.params);  // nothing to lose yet
  read_recovery(s);
}

}  // namespace

// Ctrl-C before the menu (at the back-off key, the monitor question, the device prompt)
// quits as it does everywhere, with nothing to store yet: the program ends at once and
// leaves the settings file of the last run as it was, since this run has not yet made
// settings of its own. Recovery files not yet read back stay for the next start.
void startup(Session& s) {
  try {
    start(s);
    s.started = true;
  } catch (const screen::QuitRequest&) {
    if (s.toolkit.video.graphics()) s.toolkit.video.set_text_mode(s.toolkit.hardware.text_mode);
    screen::CLS();
    throw screen::ProgramStop("", 0);
  }
}

}  // namespace core
