// The plotter set-up at the start of a plot (HPSET): where the commands go (a file, or a
// serial port), the offer to keep the last plot's settings, solid or dashed grid,
// portrait or landscape, keeping or resetting P1/P2, the LaserJet framing, the ready
// prompt and the first pen and scaling commands. What the set-up chose is kept for the
// next plot of the run. A question whose answer the set-up record (lib.paper) holds is
// not asked.
#include <filesystem>
#include <string>
#include <system_error>

#include "device/device.h"
#include "device/hpgl.h"
#include "device/paper_output.h"
#include "screen/screen.h"
#include "util/format.h"

namespace device {

namespace {

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

bool names_printer(std::string_view name) { return screen::UPCASE(name.substr(0, 4)) == "LPT1"; }

// The first character of a typed answer; a blank line answers blank.
char first_of(const std::string& answer) { return answer.empty() ? ' ' : answer[0]; }

bool is_keep(char letter) { return letter == 'K' || letter == 'k'; }

// The orientation an answer selects: "P" for portrait ("P" or "p"), "L" for anything else.
char orientation_of(char letter) { return letter == 'P' || letter == 'p' ? 'P' : 'L'; }

void cannot_open(const std::string& name, const std::string& why) {
  screen::BEEP();
  screen::console_line("");
  screen::console_line(" ***** ERROR - Cannot open " + (name.empty() ? std::string("the file") : name) +
                       (why.empty() ? "" : " (" + why + ")"));
  screen::HITKEY();
}

// Asks for the plotter file's name until one is open: a new file, an existing one the
// user agrees to overwrite, or the printer ("LPT1"); the record's file without a question.
// False when the record's file cannot be written.
bool open_plotter_file(Library& lib) {
  if (!lib.paper.file_path.empty()) return open_given_paper_file(lib, lib.hp.out, lib.hp.file_name);
  for (;;) {
    screen::console_line("");
    screen::console_line("");
    screen::console_text(" Enter file name for pen plotter commands: ");
    std::string name = trimmed(screen::console_read_line(48));
    if (lib.hp.out) {
      lib.hp.out->close();
      lib.hp.out.reset();
    }
    if (names_printer(name)) {
      auto printer = std::make_unique<platform::Printer>(lib.io.lpt1);
      if (printer->status() != platform::kPrinterReady) {
        cannot_open(name, printer->error());
        continue;
      }
      lib.hp.file_name = name;
      lib.hp.out = std::move(printer);
      return true;
    }
    std::error_code ec;
    if (!name.empty() && std::filesystem::exists(name, ec)) {
      screen::console_text(" File already exists - overwrite it (Y/N)?: ");
      char answer = screen::ASKYNE();
      if (answer != 'Y') continue;
    }
    std::string why;
    auto file = open_paper_file(name, why);
    if (!file) {
      cannot_open(name, why);
      continue;
    }
    lib.hp.file_name = name;
    lib.hp.out = std::move(file);
    return true;
  }
}

bool asks_same_settings() {
  screen::CLS();
  screen::console_text(" Same plot settings as last plot (Y/N) ? ===> ");
  char answer = screen::ASKYN();
  return answer == 'Y';
}

// Grid line style in the signs of the two grid colours: negative solid, positive dashed.
void ask_grid_style(Library& lib) {
  lib.COLR(3) = -std::abs(lib.COLR(3));
  lib.COLR(4) = -std::abs(lib.COLR(4));
  if (!lib.hp.grid_question) return;
  if (lib.paper.grid_style != '\0') {
    if (lib.paper.grid_style == 'D') {
      lib.COLR(3) = -lib.COLR(3);
      lib.COLR(4) = -lib.COLR(4);
    }
    return;
  }
  screen::CLS();
  screen::console_line("");
  screen::console_line("");
  screen::console_line(" Grid will be solid line.");
  screen::console_line(" Hit RETURN to accept   <or>   D for dashed");
  screen::console_text(" ===> ");
  char answer = first_of(screen::console_read_line(80));
  if (answer == 'D' || answer == 'd') {
    lib.COLR(3) = -lib.COLR(3);
    lib.COLR(4) = -lib.COLR(4);
  }
}

// The orientation letter typed at its question.
char ask_portrait_or_landscape() {
  screen::CLS();
  screen::console_line("");
  screen::console_line(" Input 'P' to get 'portrait' plot " + std::string(10, ' ') +
                       "(where x-axis is parallel to 8-1/2\" edge)");
  screen::console_line("   or  'L' to get 'landscape' plot" + std::string(10, ' ') +
                       "(where x-axis is parallel to 11\" edge)");
  screen::console_text(" ===>");
  return first_of(screen::console_read_line(80));
}

// The keep-or-set letter typed at its question (below the orientation question, or on a
// screen of its own when that one was not asked).
char ask_keep_or_set(bool own_screen) {
  if (own_screen) screen::CLS();
  screen::console_line("");
  screen::console_line(" Input 'K' to keep old plotter P1/P2 settings");
  screen::console_line("   or  'S' to set to maximum size plot");
  screen::console_text(" ===>");
  return first_of(screen::console_read_line(80));
}

// Portrait or landscape, and (when the orientation stays) keep or reset P1/P2; the
// record's answers where it holds them.
void ask_orientation(Library& lib, char& orientation, char& keep_set) {
  lib.hp.rotated = false;
  const PaperSetup& given = lib.paper;
  orientation = given.orientation != '\0' ? given.orientation : ask_portrait_or_landscape();
  keep_set = lib.hp.keep_set;
  if (orientation_of(orientation) != lib.hp.orientation) return;
  keep_set = given.keep_p1p2 != '\0' ? given.keep_p1p2 : ask_keep_or_set(given.orientation != '\0');
}

// "RO90;" or "RO0;" until the plotter takes it; false when the user gives up.
bool send_orientation(Library& lib, char& orientation) {
  for (;;) {
    bool portrait = orientation_of(orientation) == 'P';
    int32_t istat = send_piece(lib, portrait ? "RO90;" : "RO0;");
    orientation = portrait ? 'P' : 'L';
    if (portrait) lib.hp.rotated = true;
    if (istat == kSent) return true;
    // Q during the send, or at the prompt of a busy plotter: the user has already said no.
    if (istat == kUserQuit || istat == kGaveUpWaiting) return false;
    screen::BEEP();
    console_fresh_line();
    screen::console_line(" ***** ERROR - Plotter not ready ");
    if (istat == kNoPort && lib.hp.serial && !lib.hp.serial->error().empty())
      screen::console_line(" " + lib.hp.serial->error());
    screen::console_line(" Enter  R  to retry,  Q  to not plot ");
    uint8_t key = screen::GETKEY();
    if (key != 'R' && key != 'r') return false;
  }
}

// The last question before drawing; false when the user answers Q.
bool ready_to_plot(const Library& lib, char keep_set) {
  if (lib.paper.ready_waived) return true;
  screen::BEEP();
  screen::CLS();
  screen::console_line("");
  screen::console_line(" Hit any key when ready");
  if (lib.hp.quit_offer) screen::console_line(" <or>  'Q' to do no plot.");
  if (!is_keep(keep_set) && !plots_to_file(lib.IDEV))
    screen::console_line(" (can set P1 & P2 if now if desired)");
  screen::console_text(" ===>");
  uint8_t key = screen::GETKEY();
  return key != 'Q' && key != 'q';
}

}  // namespace

void HPSET(Library& lib, int32_t& IDEV) {
  const screen::HelpScreen help_screen("plotter");
  PlotterState& hp = lib.hp;
  const DeviceInfo* d = find_device(IDEV);
  if (plots_to_file(IDEV) && carries_unit(IDEV)) {
    hp.file_unit = split_unit(IDEV).unit;
    IDEV = d->code;
    if (!open_plotter_file(lib)) {
      hp.status = 0;
      return;
    }
  } else if (!d || d->family() != Family::Plotter || d->kind != Kind::Plotter) {
    screen::BEEP();
    for (const std::string& record :
         util::free_form({std::string_view(" ***** ERROR, IDEV="), IDEV, std::string_view(" in HPSET.")}))
      screen::console_line(record);
    screen::PAUSE();
    return;
  }
  hp.status = 1;

  char orientation = hp.orientation;
  char keep_set = 'K';
  const bool same = !hp.first_time && asks_same_settings();
  if (same) {
    lib.COLR = hp.saved_COLR;
    hp.rotated = orientation == 'P';
    // A LaserJet is reset at the end of every plot, so it needs the way into HP-GL/2
    // and its orientation again even when the settings stay.
    if (hp.laserjet) {
      send_piece(lib, laserjet_entry());
      send_piece(lib, orientation == 'P' ? "RO90;" : "RO0;");
    }
  } else {
    hp.first_time = false;
    if (hp.option_marker != 1234) hp.quit_offer = hp.grid_question = hp.rotated = false;
    lib.COLR.fill(1);
    if (d->com_port != 0) {
      uint8_t modem = 0, line = 0;
      SERINI(lib, d->com_port, modem, line);
    }
    screen::CLS();
    ask_grid_style(lib);
    if (hp.rotated) ask_orientation(lib, orientation, keep_set);
    if (hp.laserjet) send_piece(lib, laserjet_entry());
  }

  compute_scale(lib);
  if (!same) {
    if (!send_orientation(lib, orientation)) {
      hp.status = 0;
      return;
    }
    // A quit here ends the plot like one while drawing: nothing more goes out.
    if ((!is_keep(keep_set) || orientation != hp.orientation) && !send_checked(lib, "IP;IW;"))
      return;
  }
  if (!ready_to_plot(lib, keep_set)) {
    hp.status = 0;
    return;
  }
  const bool sent = send_checked(lib, "SP1;" + scaling_command(lib));

  hp.saved_COLR = lib.COLR;
  hp.orientation = orientation;
  hp.keep_set = keep_set;
  if (sent) screen::CLS();
}

}  // namespace device
