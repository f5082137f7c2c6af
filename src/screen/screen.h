// The text screen toolkit: cells, frames, windows, keys, the colour set, formatted
// fields, the in-place field editor and the number scanner. Every form, menu and
// message of the program is drawn through these routines.
//
// Rows 0..24 and columns 0..79 count from 0. Routines that write or read cells leave the
// cursor at column 0 of a following row, so console output that comes next lands below.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/frontend.h"
#include "platform/hardware.h"
#include "platform/video.h"

namespace screen {

// The eight attributes every form uses, in the order the settings file keeps them.
struct ColorSet {
  int32_t IBACK = 31, IFRAME = 23, ICAPT = 31, IVALUE = 87, IEDIT = 127, IDONE = 90,
          ITEXT = 23, IHILIT = 117;
  // The eight attributes in the order of the settings file's colour record and the colour
  // form; from_array takes them back in that order.
  std::array<int32_t, 8> as_array() const {
    return {IBACK, IFRAME, ICAPT, IVALUE, IEDIT, IDONE, ITEXT, IHILIT};
  }
  void from_array(const std::array<int32_t, 8>& a);
  // Whether all eight are attribute bytes (0..255); a larger value would overflow where
  // the blink bit is added, so a settings record holding one counts as missing.
  static bool attribute_bytes(const std::array<int32_t, 8>& a) {
    for (int32_t v : a)
      if (v < 0 || v > 255) return false;
    return true;
  }
};
// The colour set a colour adapter starts with (the member defaults above).
ColorSet colour_defaults();
// The set for a monochrome screen: white, bright white and reverse video only.
ColorSet mono_defaults();

inline constexpr int32_t kInitMarker = 1234;
inline constexpr int kSaveAreaBytes = 4000;
using SaveArea = std::array<uint8_t, kSaveAreaBytes>;

// Everything the toolkit owns, plus the display it draws on and the keys it reads.
struct Toolkit {
  Toolkit(platform::Video& v, platform::Frontend& f, platform::Hardware h = {})
      : video(v), frontend(f), hardware(h) {}
  platform::Video& video;
  platform::Frontend& frontend;
  platform::Hardware hardware;
  int32_t init_marker = 0;
  int32_t level = 0;
  ColorSet colors;
  SaveArea save_area{};
  // The screen that a help request (F12) is about; set through HelpScreen.
  std::string_view help_screen;
  bool undo_keys = false;  // Ctrl-Z and Ctrl-Y end a field (in the table editor)
};

// The live toolkit; installed by main (and by tests) for the scope's lifetime.
Toolkit& tk();
// Makes `t` the live toolkit while the scope lives and puts the one it replaced back when
// it ends, so scopes nest (a test inside a test fixture's toolkit). `t` must outlive it.
class ToolkitScope {
 public:
  explicit ToolkitScope(Toolkit& t);
  ~ToolkitScope();
  ToolkitScope(const ToolkitScope&) = delete;
  ToolkitScope& operator=(const ToolkitScope&) = delete;

 private:
  Toolkit* previous_;
};
// Shorthand for the live colour set.
inline ColorSet& colors() { return tk().colors; }

// Names the screen that help is about while the object lives; the screen it was called
// from is named again when it ends. ID is a topic of the help texts.
class HelpScreen {
 public:
  explicit HelpScreen(std::string_view id) : previous_(tk().help_screen) { tk().help_screen = id; }
  ~HelpScreen() { tk().help_screen = previous_; }
  HelpScreen(const HelpScreen&) = delete;
  HelpScreen& operator=(const HelpScreen&) = delete;

 private:
  std::string_view previous_;
};

// Ends the program with a one-line message (internal failures, "USER REQUEST", ...).
// main catches it, shows the message as console output and exits with `status`.
struct ProgramStop : std::runtime_error {
  ProgramStop(std::string message, int status_code = 1)
      : std::runtime_error(std::move(message)), status(status_code) {}
  int status;
};

// Exit keys reported by field editing.
namespace exitkey {
inline constexpr int32_t Return = 13, Esc = 27, F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63,
                         F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68, Up = 72, PgUp = 73,
                         Left = 75, Right = 77, Down = 80, PgDn = 81;
// Ctrl-Z and Ctrl-Y, where the toolkit's undo_keys lets them end a field.
inline constexpr int32_t Undo = 26, Redo = 25;
// Ctrl-Z or Ctrl-Y: the field is left and what was typed in it is not taken, valid or not.
inline constexpr bool takes_back(int32_t key) { return key == Undo || key == Redo; }
}

// ---- Start-up and colours
// Marks the toolkit initialised at level IVER; a level below 350 stops the program, since
// WINDOW and the forms rely on what that level sets up.
void IOINIT(int32_t IVER);
// The eight attributes from the first line of file FNAME, else the defaults (monochrome
// ones when the video mode is 7).
ColorSet COLORS(std::string_view FNAME);

// ---- Cells and rectangles
// Writes the first NCH characters of TEXT, blank-padded, in attribute IATTR from (IROW, ICOL),
// running on to the next row past column 79; the cursor goes to the start of the row below.
void WRITS(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTR, std::string_view TEXT);
// Writes TEXT whole: the form for literal texts, so that no length is counted by hand.
inline void WRITS(int32_t IROW, int32_t ICOL, int32_t IATTR, std::string_view TEXT) {
  WRITS(IROW, ICOL, static_cast<int32_t>(TEXT.size()), IATTR, TEXT);
}
// The NCH characters from (IROW, ICOL), running on past column 79 as WRITS writes them;
// cells past the end of the screen read as blanks. The cursor goes to the row below.
std::string READS(int32_t IROW, int32_t ICOL, int32_t NCH);
// The character and attribute of one cell.
platform::Cell GETCEL(int32_t IROW, int32_t ICOL);
// Puts the cursor at (IROW, ICOL).
void SETCUR(int32_t IROW, int32_t ICOL);
// The current video mode (3 colour text, 7 monochrome text, else a graphics mode).
uint8_t VMODE();
// The display detected: 20 colour graphics, 22 enhanced, 25 monochrome, 27 VGA, 99 unknown.
int32_t GETADP();
// Blanks every cell in attribute 7 and puts the cursor at the top left.
void CLS();
// Fills rows IROW1..IROW2, columns ICOL1..ICOL2 (either order, held on the screen) with
// CH in IATTR; the cursor goes to the start of the second row below.
void FILBOX(int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, uint8_t CH, int32_t IATTR);
// KIND 1 puts the rectangle back from BUF (character, attribute pairs, row by row); any
// other KIND copies it into BUF. Rows past 23 are left out; BUF holds kSaveAreaBytes.
void SAVBOX(int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, int32_t KIND, uint8_t* BUF);
// Moves the rectangle's rows one up (IDIR 0) or one down (else); the row let in is blank
// in IATTR.
void SCROLL(int32_t IDIR, int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, int32_t IATTR);

// ---- Frames and windows
// A double-line frame round rows 0..23 of the screen, in IATTR.
void FRAME(int32_t IATTR);
// FRAME with TITLE centred in row 0 between brackets; a backslash in TITLE ends it.
void FRAMET(int32_t IATTR, std::string_view TITLE);
// A double-line box on the rectangle's edges, inside left as it was.
void BOX(int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, int32_t IATTR);
// MODE mod 10 = 1 closes (restores), else opens a blank boxed window in IATTR after saving
// what it covers; MODE >= 10 saves into the caller's BUF, else into the toolkit's save area.
void WINDOW(int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, int32_t IATTR,
            uint8_t* BUF, int32_t MODE);
// The six lines on the form of file names, from row IROW at column 10.
void FNHELP(int32_t IROW, int32_t IATTR);

// ---- Keys and sounds
// Waits for a key: its character, or its scan code when it has none.
uint8_t GETKEY();
// GETKEY, and the key's character written at the cursor in the cell's attribute.
uint8_t ECHKEY();
// A waiting key (taken) as GETKEY gives it, or nothing when none waits; never waits.
std::optional<uint8_t> POLKEY();
// Waits for a key: `ch` its character, `scan` its scan code when it has no character, else 0.
platform::Key GETSCN();
// Waits for Y or N (either case) and gives 'Y' or 'N'; any other key beeps and asks again
// on a console line.
char ASKYN();
// ASKYN, where Esc gives 0: a question the user may step back from.
char ASKYN_OR_ESC();
// ASKYN, echoing the first key at the cursor.
char ASKYNE();
// Beeps, then waits for a key and gives its character (0 for a key without one).
int16_t BEEPKY();
void BEEP();        // the error beep
void SHORT_BEEP();  // the field editor's short beep
// Writes " Hit any key..." as a console line and waits for a key.
void HITKEY();

// ---- Console output and input (DOS standard output / input at the cursor)
void console_line(std::string_view text);  // the text, then a new line
void console_text(std::string_view text);  // the text, the line left open
// A line typed at the cursor, echoed, of at most max_chars characters; Enter ends it.
std::string console_read_line(size_t max_chars = 128);
// The standard (run-time) pause: optional message line, then the pause prompt; a line
// of 2 or more characters (after trailing blanks and tabs are cut) runs as a command.
void PAUSE(std::string_view message = {});

// ---- Formatted fields
// VALUE edited by the format FMT into |NCH| cells (NCH at most 15) from (IROW, ICOL); a
// negative NCH left-justifies the text.
void WRITF(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTR, float VALUE, std::string_view FMT);
// WRITF for an integer.
void WRITI(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTR, int32_t IVAL, std::string_view FMT);
// VALUE in the 12-character general form (FMTGN) into |NCH| = 12 cells.
void WRITGN(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTR, float VALUE);
// MODE 1: VALUE into the 12-character TEXT (fixed point between 0.01 and 10000, else with
// an exponent); else TEXT's first 12 characters scanned into VALUE with status ISTAT
// as GETVAL gives it.
void FMTGN(int32_t MODE, float& VALUE, std::string& TEXT, int32_t& ISTAT);
// Moves the first N characters of TEXT (padded to N) left over their leading blanks.
void LJUST(std::string& TEXT, int32_t N);
// S with a..z made capitals, nothing else changed.
std::string UPCASE(std::string_view S);

// ---- Value input
// Lets the user edit the NCH cells from (IROW, ICOL) in attribute IATTE and gives the exit
// key (exitkey::). The field is then shown in IATTD when changed (0: the attribute it had),
// else as it was.
int32_t EDFLD(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD);
// EDFLD, then the field's NCH characters into TEXT; gives the exit key.
int32_t GETFLD(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD,
               std::string& TEXT);
// Edits a field (NCH at most 15) until it holds a number, then puts it into VALUE; Esc
// leaves VALUE as it was. Gives the exit key.
int32_t PUTITF(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD,
               float& VALUE);
// PUTITF for an integer: the number is cut toward zero and held inside the int32 range.
int32_t PUTITI(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD,
               int32_t& IVAL);
// Edits a field until it starts with Y or N (either case), then puts 'Y' or 'N' into ANS.
// Gives the exit key.
int32_t PUTYN(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD, char& ANS);
// One number written from TEXT position ISTART (1-based) on, within ..IMAX: signs,
// digits with at most one point, an exponent of any number of digits. `end` is its last
// position; what follows it is not examined. `overflow`: beyond the range of a real
// (the value is then infinite with the number's sign).
struct NumberScan {
  int32_t status = 0;  // as GETVAL's ISTAT 0..4
  int32_t end = 0;
  float value = 0.0f;
  bool overflow = false;
};
NumberScan scan_number(std::string_view TEXT, int32_t ISTART, int32_t IMAX);
// Scans one number from TEXT positions ISTART..ISTART+NCH-1 (1-based), read whole or not
// at all. ISTAT: 0 found, 1 exponent mark without digit, 2 cannot begin a number,
// 3 nothing there, 4 second point, 5 the item goes on past the number ("12abc", "2/27"),
// 6 beyond the range of a real. IEND is the position of the number's last character.
void GETVAL(std::string_view TEXT, int32_t ISTART, int32_t NCH, int32_t& IEND, float& VALUE,
            int32_t& ISTAT);
// Scans up to NMAX numbers (and no more than VALUES holds) from TEXT positions
// ISTART..NCH into VALUES, N their count. ISTAT: 0 done, 1, 4, 5 or 6 as GETVAL, 3 too many.
void GETVLS(std::string_view TEXT, int32_t ISTART, int32_t NCH, std::span<float> VALUES,
            int32_t& N, int32_t NMAX, int32_t& ISTAT);
// True when the whole of `item` is one number (GETVAL's grammar), its value in `value`.
bool read_item(std::string_view item, float& value);
// The common case of read_item, for a reader that has not cut out its item: a number in
// GETVAL's grammar from `p` on whose value is one exact operation (util/decimal.h), and
// where it ends; null for anything else (read_item then decides). Whether the item ends
// where the number does is the caller's question. `value` is set only when one is read.
const char* scan_exact_number(const char* p, const char* end, float& value);

}  // namespace screen
