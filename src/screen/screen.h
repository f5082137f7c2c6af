// The text screen toolkit: cells, frames, windows, keys, the colour set, formatted
// fields, the in-place field editor and the number scanner. Every form, menu and
// message of the program is drawn through these routines.
//
// Rows 0..24 and columns 0..79 count from 0. Routines that write or read cells leave the
// cursor at column 0 of a following row, so console output that comes next lands below.
#pragma once
#include <array>
#include <cstdint>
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
  std::array<int32_t, 8> as_array() const {
    return {IBACK, IFRAME, ICAPT, IVALUE, IEDIT, IDONE, ITEXT, IHILIT};
  }
  void from_array(const std::array<int32_t, 8>& a);
};
ColorSet colour_defaults();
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
  bool undo_keys = false;  // Ctrl-Z and Ctrl-Y end a field (in the table editor)
};

// The live toolkit; installed by main (and by tests) for the scope's lifetime.
Toolkit& tk();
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
}

// ---- Start-up and colours
void IOINIT(int32_t IVER);  // marks the toolkit initialised at level IVER (350)
// Reads the eight attributes from the first line of file FNAME, else the defaults
// (monochrome ones when the video mode is 7).
void COLORS(std::string_view FNAME, ColorSet& set);

// ---- Cells and rectangles
// Writes the first NCH characters of TEXT, blank-padded, in attribute IATTR from (IROW, ICOL),
// running on to the next row past column 79; the cursor goes to the start of the row below.
void WRITS(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTR, std::string_view TEXT);
// Writes TEXT whole: the form for literal texts, so that no length is counted by hand.
inline void WRITS(int32_t IROW, int32_t ICOL, int32_t IATTR, std::string_view TEXT) {
  WRITS(IROW, ICOL, static_cast<int32_t>(TEXT.size()), IATTR, TEXT);
}
void READS(int32_t IROW, int32_t ICOL, int32_t NCH, std::string& TEXT);
void GETCEL(int32_t IROW, int32_t ICOL, uint8_t& CH, uint8_t& IATTR);
void SETCUR(int32_t IROW, int32_t ICOL);
void VMODE(uint8_t& MODE);
void GETADP(int32_t& IDEV);  // display detection: 20, 22, 25, 27 or 99
void CLS();
void FILBOX(int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, uint8_t CH, int32_t IATTR);
void SAVBOX(int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, int32_t KIND, uint8_t* BUF);
void SCROLL(int32_t IDIR, int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, int32_t IATTR);

// ---- Frames and windows
void FRAME(int32_t IATTR);
void FRAMET(int32_t IATTR, std::string_view TITLE);
void BOX(int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, int32_t IATTR);
// MODE mod 10 = 1 closes (restores), else opens; MODE >= 10 uses the caller's BUF.
void WINDOW(int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, int32_t IATTR,
            uint8_t* BUF, int32_t MODE);
void FNHELP(int32_t IROW, int32_t IATTR);

// ---- Keys and sounds
void GETKEY(uint8_t& CH);
void ECHKEY(uint8_t& CH);
void POLKEY(int32_t& IFLAG, uint8_t& CH);
void GETSCN(uint8_t& CH, uint8_t& ISCAN);
void ASKYN(char& ANS);
void ASKYNE(char& ANS);
void HITKEY();
void BEEPKY(int16_t& KEY);
void BEEP();
void SHORT_BEEP();  // the field editor's short beep

// ---- Console output and input (DOS standard output / input at the cursor)
void console_line(std::string_view text);  // the text, then a new line
void console_text(std::string_view text);  // the text, the line left open
std::string console_read_line(size_t max_chars = 128);
// The standard (run-time) pause: optional message line, then the pause prompt; a line
// of 2 or more characters (after trailing blanks and tabs are cut) runs as a command.
void PAUSE(std::string_view message = {});

// ---- Formatted fields
void WRITF(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTR, float VALUE, std::string_view FMT);
void WRITI(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTR, int32_t IVAL, std::string_view FMT);
void WRITGN(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTR, float VALUE);
// MODE 1: VALUE into the 12-character TEXT; else TEXT into VALUE with status ISTAT.
void FMTGN(int32_t MODE, float& VALUE, std::string& TEXT, int32_t& ISTAT);
void LJUST(std::string& TEXT, int32_t N);
std::string UPCASE(std::string_view S);

// ---- Value input
void EDFLD(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD, int32_t& IKEY);
void GETFLD(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD, int32_t& IKEY,
            std::string& TEXT);
void PUTITF(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD, int32_t& IKEY,
            float& VALUE);
void PUTITI(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD, int32_t& IKEY,
            int32_t& IVAL);
void PUTYN(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD, int32_t& IKEY,
           char& ANS);
// Scans one number from TEXT positions ISTART..ISTART+NCH-1 (1-based). ISTAT: 0 found,
// 1 exponent mark without digit, 2 cannot begin a number, 3 nothing there, 4 second point.
void GETVAL(std::string_view TEXT, int32_t ISTART, int32_t NCH, int32_t& IEND, float& VALUE,
            int32_t& ISTAT);
void GETVLS(std::string_view TEXT, int32_t ISTART, int32_t NCH, std::span<float> VALUES,
            int32_t& N, int32_t NMAX, int32_t& ISTAT);

}  // namespace screen
