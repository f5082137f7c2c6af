// The main menu: its screen, the commands it runs itself, the quit sequence and the
// top-level loop that hands file, table, plot and resize commands to their subsystems.
#include "core/core.h"
#include "device/device_table.h"
#include "screen/quit_key.h"
#include "util/format.h"

namespace core {
namespace {

using screen::colors;

void entry(int32_t row, int32_t key_col, int32_t label_col, std::string_view key, std::string_view label) {
  const char cell[3] = {' ', key[0], ' '};
  screen::WRITS(row, key_col, 3, colors().IHILIT, std::string_view(cell, 3));
  screen::WRITS(row, label_col, colors().ITEXT, label);
}

void draw_menu(Session& s) {
  const auto& c = colors();
  screen::FILBOX(0, 23, 0, 79, ' ', c.IBACK);
  screen::BOX(0, 22, 0, 79, c.IFRAME);
  screen::WRITS(0, 33, c.IHILIT, " M I R A D O X ");
  screen::WRITS(0, 60, 17, c.IHILIT, kVersionText);
  screen::WRITS(1, 2, c.IHILIT, " LIMITS (F1 to resize) ");
  screen::WRITS(4, 35, c.IHILIT, " MAIN MENU ");
  screen::WRITS(2, 2, 19, c.ITEXT, "Max # tables   = " + util::i_text(s.store.MAXTAB, 2));
  screen::WRITS(3, 2, c.ITEXT, "Max rows/table = " + util::count_text(s.store.MAXROW, 5));
  screen::WRITS(4, 2, 19, c.ITEXT, "Max cols/table = " + util::i_text(s.store.MAXCOL, 2));

  screen::FILBOX(6, 6, 6, 36, ' ', c.IHILIT);
  screen::WRITS(6, 14, c.IHILIT, "MAJOR FUNCTIONS");
  entry(8, 6, 10, "F", "File / Storage");
  entry(10, 6, 10, "*", "Data Table Number (* if >9)");
  entry(12, 6, 10, "D", "Do plot");
  entry(14, 6, 10, "C", "Change Plotting Device");
  std::string status = device_status_text(s.IDEV);
  if (!status.empty()) s.status_line = status;
  screen::WRITS(15, 10, 34, c.IHILIT, s.status_line);
  entry(17, 6, 10, "T", "Temporary exit to DOS");
  entry(19, 6, 10, "Q", "Quit");

  screen::FILBOX(6, 6, 44, 74, ' ', c.IHILIT);
  screen::WRITS(6, 52, c.IHILIT, "PLOT PARAMETERS");
  entry(8, 46, 50, "G", "Grid Layout");
  entry(10, 46, 50, "S", "Specify Curves/Labels");
  entry(12, 46, 50, "X", "Multiple X Axes");
  entry(14, 46, 50, "Y", "Multiple Y Axes");
  entry(16, 46, 50, "N", "Note Block");
  // Help is offered in the right column's empty foot, level with Quit.
  screen::WRITS(19, 47, c.ITEXT, "F12-Help");

  screen::BOX(1, 4, 59, 78, c.ITEXT);
  screen::WRITS(2, 60, c.ITEXT, " Tables, fits and ");
  screen::WRITS(3, 60, c.ITEXT, " X-Y report plots ");
  screen::WRITS(21, 14, c.ICAPT, "Enter Choice (F,G,S,X,Y,N,D,C,T,Q,1,2,...,9,*) ==> ");
  // Rows 23 and 24, below the menu's box, are free: the last file command's message
  // shows there once.
  for (size_t k = 0; k < std::min<size_t>(s.menu_message.size(), 2); ++k)
    screen::WRITS(23 + static_cast<int32_t>(k), 1, 78, c.ITEXT, s.menu_message[k]);
  s.menu_message.clear();
}

bool is_command_letter(uint8_t ch) {
  static constexpr std::string_view kLetters = "FfCcQqDdTtGgSsXxYyNnMmRr";
  return ch != 0 && kLetters.find(static_cast<char>(ch)) != std::string_view::npos;
}

// The "*" choice: the table number typed in a field on row 22. Esc gives up the choice.
bool ask_table_number(Session& s) {
  const auto& c = colors();
  screen::FILBOX(22, 22, 1, 78, ' ', c.ITEXT);
  screen::WRITS(22, 29, c.ICAPT, "Enter table number:");
  int32_t IKEY = 0, table = s.ITABLE;
  IKEY = screen::PUTITI(22, 48, 3, c.IEDIT, c.IDONE, table);
  if (IKEY != screen::exitkey::Esc && table >= 1 && table <= s.store.MAXTAB) {
    s.ITABLE = table;
    return true;
  }
  screen::FILBOX(22, 22, 1, 78, ' ', c.ITEXT);
  if (IKEY != screen::exitkey::Esc) screen::BEEP();
  return false;
}

}  // namespace

void MNUSCR(Session& s, char& KEY) {
  const screen::HelpScreen help_screen("menu");
  draw_menu(s);
  for (;;) {
    screen::SETCUR(21, 64);
    const auto [ch, scan] = screen::GETSCN();
    if (ch == 0) {
      if (scan == platform::scan::F1) {
        KEY = 'R';
        return;
      }
      screen::BEEP();
      continue;
    }
    if (is_command_letter(ch)) {
      KEY = static_cast<char>(ch);
      return;
    }
    const int32_t digits = std::min(s.store.MAXTAB, 9);
    if (ch >= '1' && ch <= '0' + digits) {
      KEY = '*';
      s.ITABLE = ch - '0';
      return;
    }
    if (ch == '*') {
      if (ask_table_number(s)) {
        KEY = '*';
        return;
      }
      continue;
    }
    screen::BEEP();
  }
}

char MNUCMD(Session& s) {
  for (;;) {
    char KEY = 0;
    MNUSCR(s, KEY);
    const char k = static_cast<char>(KEY >= 'a' && KEY <= 'z' ? KEY - 'a' + 'A' : KEY);
    switch (k) {
      case 'F': case 'D': case 'R': case '*': return k;
      case 'C': {
        DEVASK(s.IDEV);
        s.IDEV = device::carried_code(s.IDEV);
        return 'C';
      }
      case 'G': run_grid_layout(s); break;
      case 'S': run_specify_curves(s); break;
      case 'N': run_note_block(s); break;
      case 'X': case 'Y': run_multiple_axes(s, k); break;
      case 'T':
        screen::CLS();
        TMPDOS(s);
        break;
      case 'Q': quit_sequence(s); break;
      default: break;  // M: the menu is drawn again
    }
    screen::CLS();
  }
}

namespace {

// The store question of the quit sequence; true when the program may end. Work is let go
// only by an explicit "N". "Y" runs the storing path; the question comes again while
// something is still unstored (the user stored one file of two), and the quit is given up
// when the path stored nothing (Esc on its form, a write that failed), as it is by Esc on
// the question itself. A Ctrl-C while it is asked, or on the way through storing, asks it
// again.
bool ask_to_store(Session& s) {
  const screen::HelpScreen help_screen("quit");
  const auto& c = colors();
  for (;;) {
    try {
      screen::CLS();
      screen::FILBOX(9, 15, 8, 72, ' ', c.IHILIT);
      screen::BOX(9, 15, 8, 72, c.IHILIT);
      screen::WRITS(10, 10, c.IHILIT, "If you have not saved your DATA or PLOT PARAMETERS via the");
      screen::WRITS(11, 10, c.IHILIT, "File/Storage menu, all data currently stored in the program");
      screen::WRITS(12, 10, c.IHILIT, "will be lost.  Do you wish to store the data now ?");
      screen::WRITS(13, 13, c.IHILIT, "(If \"Y\", then the File/Storage menu will appear next)");
      screen::WRITS(14, 35, c.IHILIT, "(Y/N) ==>");
      screen::SETCUR(14, 44);
      const char ans = screen::ASKYN_OR_ESC();
      if (ans == 'N') {
        s.saved.let_go();  // nothing to recover
        return true;
      }
      if (ans != 'Y') return false;
      run_file_storage(s, true);
      if (s.menu_message.empty()) return false;  // nothing stored
      if (!s.saved.changed(s.store, s.params)) return true;
    } catch (const screen::QuitRequest&) {
    }
  }
}

}  // namespace

void quit_sequence(Session& s) {
  // The text mode again when a plot was left by Ctrl-C.
  if (s.toolkit.video.graphics()) s.toolkit.video.set_text_mode(s.toolkit.hardware.text_mode);
  if (s.saved.changed(s.store, s.params) && !ask_to_store(s)) {
    screen::CLS();  // back to the main menu, the quit given up
    return;
  }
  write_settings(s.settings_path, s);
  screen::CLS();
  throw screen::ProgramStop("", 0);
}

namespace {
// The File/Storage question: true for (W)rite, false for (R)ead.
bool asks_to_write() {
  const screen::HelpScreen help_screen("readwrite");
  for (;;) {
    screen::WRITS(10, 16, colors().IHILIT, " Do you want to (R)ead or (W)rite info (R/W) ?  ");
    screen::SETCUR(10, 63);
    const uint8_t ch = screen::GETKEY();
    if (ch == 'R' || ch == 'r' || ch == 'W' || ch == 'w') return ch == 'W' || ch == 'w';
    screen::BEEP();
  }
}
}  // namespace

// One pass of the top-level loop: a menu command and what the loop does with it.
void menu_command(Session& s) {
  const char key = MNUCMD(s);
  if (key == 'F') {
    screen::CLS();
    run_file_storage(s, asks_to_write());
  } else if (key == '*') {
    screen::CLS();
    run_table_editor(s);
  } else if (key == 'D') {
    run_plot(s);
  } else if (key == 'R') {
    reconfigure(s);
  }
}

// Ctrl-C anywhere ends up here, in the quit sequence.
void main_loop(Session& s) {
  for (;;) {
    try {
      menu_command(s);
    } catch (const screen::QuitRequest&) {
      quit_sequence(s);
    }
  }
}

}  // namespace core
