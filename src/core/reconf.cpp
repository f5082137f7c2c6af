// Resizing the table store from the menu: the RECONFIGURE DATA STORAGE form, the search
// for the size named by the function key, the DOS reserve and the new, empty store.
#include <algorithm>
#include <cstdint>

#include "core/core.h"
#include "util/format.h"

namespace core {
namespace {

using screen::colors;

void draw_form(bool LNOMEM) {
  const auto& c = colors();
  screen::FILBOX(0, 24, 0, 79, ' ', c.ITEXT);
  screen::FRAMET(c.ITEXT, "RECONFIGURE DATA STORAGE\\ ");
  if (LNOMEM) {
    screen::BEEP();
    screen::WRITS(22, 29, c.IHILIT, " Insufficient memory ");
  }
  screen::WRITS(3, 25, c.IHILIT, "!! WARNING !!");
  screen::WRITS(3, 39, c.ITEXT, "All data currently in");
  screen::WRITS(4, 39, c.ITEXT, "memory will be lost.");
  static constexpr std::string_view kHelp[5] = {
      "You can set 2 of the following.", "The other value will be calculated",
      "(based on the currently available", "memory) when you hit the corresponding",
      "function key."};
  for (int i = 0; i < 5; ++i)
    screen::WRITS(6 + i, 25, c.ITEXT, kHelp[i]);
  screen::WRITS(11, 54, c.ICAPT, "(to calc)");
  for (int i = 0; i < 3; ++i) screen::WRITS(12 + i, 56, 4, c.ICAPT, "(F" + std::to_string(i + 1) + ")");
  screen::WRITS(12, 25, c.ICAPT, "Max # Tables:");
  screen::WRITS(13, 25, c.ICAPT, "Max # Rows/Table:");
  screen::WRITS(14, 25, c.ICAPT, "Max # Cols/Table:");
  screen::WRITS(15, 25, c.ICAPT, " (absolute max=6)");
  screen::WRITS(16, 25, c.ICAPT, "Approx K bytes");
  screen::WRITS(17, 25, c.ICAPT, "for DOS call: ");
}

// The rows field holds the count it starts with whole; it widens to the left, as the
// "(F2)" after it leaves no room on the right.
int rows_field_width(int32_t rows) { return std::max(5, static_cast<int>(std::to_string(rows).size())); }

}  // namespace

void RECONF(int32_t& NEWTAB, int32_t& NEWROW, int32_t& NEWCOL, int32_t& NEWDOS, bool LNOMEM,
            int32_t& IKEY) {
  const screen::HelpScreen help_screen("reconf");
  const auto& c = colors();
  draw_form(LNOMEM);
  std::array<int32_t, 4> v{NEWTAB, NEWROW, NEWCOL, NEWDOS};
  static constexpr int32_t kRows[4] = {12, 13, 14, 17};
  const int rows_width = rows_field_width(NEWROW);
  const std::array<int, 4> width{5, rows_width, 5, 5};
  const std::string rows_format = "(I" + std::to_string(rows_width) + ")";
  for (int i = 0; i < 4; ++i)
    screen::WRITI(kRows[i], 54 - width[i], width[i], c.IVALUE, v[i], i == 1 ? rows_format : "(I5)");
  int field = 0;
  for (;;) {
    int32_t key = screen::PUTITI(kRows[field], 54 - width[field], width[field], c.IEDIT, c.IDONE, v[field]);
    screen::FILBOX(22, 22, 0, 79, ' ', c.ITEXT);
    if (key == screen::exitkey::Esc) {
      IKEY = 27;
      return;
    }
    if (key == screen::exitkey::Up) {
      field = (field + 3) % 4;
    } else if (key == screen::exitkey::Return || key == screen::exitkey::Down) {
      field = (field + 1) % 4;
    } else if (key >= screen::exitkey::F1 && key <= screen::exitkey::F4) {
      if (v[2] < 1 || v[2] > 6) {
        screen::WRITS(19, 15, c.ICAPT, "Allowable range for # cols is 1-6.  Hit any key...");
        screen::GETKEY();
        screen::FILBOX(19, 19, 2, 77, ' ', c.ITEXT);
        field = 2;
        continue;
      }
      IKEY = key - screen::exitkey::F1 + 1;
      NEWTAB = v[0];
      NEWROW = v[1];
      NEWCOL = v[2];
      NEWDOS = v[3];
      return;
    } else {
      screen::BEEP();
    }
  }
}

// The store is only ever held at the sizes in use or at the sizes just recorded, so
// every way out leaves the sizes describing the store and every table empty.
void reconfigure(Session& s) {
  data::TableStore& store = s.store;
  int32_t NEWTAB = store.MAXTAB, NEWROW = store.MAXROW, NEWCOL = store.MAXCOL, NEWDOS = s.KDOS;
  bool LNOMEM = false;
  for (;;) {
    int32_t IKEY = 0;
    RECONF(NEWTAB, NEWROW, NEWCOL, NEWDOS, LNOMEM, IKEY);
    const auto& c = colors();
    screen::FILBOX(0, 23, 0, 79, ' ', c.ITEXT);
    screen::WRITS(12, 25, c.ICAPT, "Computing new storage limits");
    screen::WRITS(12, 53, c.ICAPT + 128, "...");
    screen::WRITS(14, 33, c.ITEXT, "Trying");
    if (IKEY == 27) return;
    // A negative reserve would add rows beyond what fits instead of keeping memory free:
    // it counts as no reserve at all.
    NEWDOS = std::max(NEWDOS, 0);

    // F4 names no size to compute: it recomputes the rows, like F2.
    const int quantity = IKEY == 4 ? 2 : IKEY;
    int32_t* value = quantity == 1 ? &NEWTAB : quantity == 2 ? &NEWROW : &NEWCOL;
    int32_t step = quantity == 2 ? 25 : 1;
    bool recovered = false, six_columns = false;
    CountField trial(14, 39, 6, "");  // the count tried, after "Trying"
    for (;;) {
      *value = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(*value) + step, INT32_MAX));
      if (quantity == 3 && *value > 6) *value = 6;
      if (*value <= 0) {
        recovered = true;
        break;
      }
      const bool ok = s.store_fits(NEWTAB, NEWROW, NEWCOL);
      if (quantity == 3 && *value == 6 && ok) {
        six_columns = true;
        break;
      }
      if (step > 0 && !ok) step = -1;
      else if (step < 0 && ok) break;
    }
    // Only the last trial can be seen (no key is waited for during the search).
    trial.show(*value, c.ITEXT);
    if (recovered) {
      NEWTAB = store.MAXTAB;
      NEWROW = store.MAXROW;
      NEWCOL = store.MAXCOL;
      NEWDOS = s.KDOS;
      LNOMEM = true;
      continue;
    }
    if (six_columns) {
      // Six columns fit: the rows typed stay as they are, with no reserve taken off.
      store.obtain(NEWTAB, NEWROW, NEWCOL);
      s.KDOS = NEWDOS;
      store.without_undo().clear_all();
      return;
    }
    const int32_t NDOSRW =
        static_cast<int32_t>((static_cast<int64_t>(NEWDOS) * 1024) / (4LL * NEWTAB * NEWCOL + 6));
    std::string line = "Backing off      rows to leave room for temp exit to DOS";
    line.replace(13, 4, util::count_text(NDOSRW, 4));
    screen::WRITS(16, 12, c.ITEXT, line);
    NEWROW -= NDOSRW;
    // No row left at all counts as too little room, like a negative count.
    if (NEWROW < 1) {
      screen::CLS();
      screen::console_line(" DOS call space requires " + util::count_text(NDOSRW, 4) + " rows");
      screen::console_line(" be removed.  Only " + util::count_text(NEWROW + NDOSRW, 4) + " available.");
      screen::console_line(" Please re-try with less space for DOS call.");
      screen::console_line(" Hit any key...");
      screen::GETKEY();
      continue;
    }
    store.obtain(NEWTAB, NEWROW, NEWCOL);
    s.KDOS = NEWDOS;
    screen::console_line("");
    screen::console_line(" Hit any key...");
    screen::GETKEY();
    store.without_undo().clear_all();
    return;
  }
}

}  // namespace core
