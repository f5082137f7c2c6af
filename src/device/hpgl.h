// The HP-GL back end's internals (pen plotters 23, 24, 26 and the LaserJet III): the
// command pieces shared by the set-up, drawing and LaserJet files, the send that the
// drawing routines check, and the back end object. The drawing routines the plot driver
// calls are in device.h.
//
// Stream and transport are kept apart: the builders below only make command pieces;
// send_piece hands a piece to the plotter file (one record) or to the serial port
// (character by character with the handshake).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "device/backend.h"
#include "device/device.h"
#include "device/library.h"

namespace device {

// The command terminator of HPPLOT's STRING: marks the end, never sent.
inline constexpr char kTerminator = '\\';
// Ends a label ("LB" text ETX ";").
inline constexpr char kEndOfText = '\x03';
// The longest line of the plotter file; a longer piece goes on in the next line.
inline constexpr size_t kFileLineLength = 127;

// Send statuses (HPPLOT's ISTAT), and one more that only the set-up sees: the user gave
// up waiting for a busy serial plotter at the not-ready prompt (HPPLOT reports it as 2).
inline constexpr int32_t kSent = 0, kUserQuit = 2, kNoPort = 3, kGaveUpWaiting = 4;

// The port HPPLOT is called with for the current device: its serial port (1 COM1,
// 2 COM2), or the file unit of a plotter file.
int32_t plotter_port(const Library& lib);
// Sends a whole piece (no terminator scan, so label text may hold a backslash). In
// recording mode (tests of the driver) nothing is sent.
int32_t send_piece(Library& lib, std::string_view piece);
// A send inside the drawing routines: a nonzero status beeps, tells the user, sets the
// plotter status word to 0 (the plot stops at the driver's next check) and gives false.
bool send_checked(Library& lib, std::string_view piece);
// The pieces of one drawing call: to a plotter file they are collected and written in
// large blocks (a long polyline is a record per point), to a serial port each is sent and
// checked at once. send() gives false when the plot is over, as send_checked does.
class PieceBatch {
 public:
  explicit PieceBatch(Library& lib);
  ~PieceBatch();
  PieceBatch(const PieceBatch&) = delete;
  PieceBatch& operator=(const PieceBatch&) = delete;
  bool send(std::string_view piece);

 private:
  static constexpr size_t kBlock = 1 << 16;
  void flush();
  Library& lib_;
  bool to_file_;
  std::string records_;
};
// Serial transmission of a whole piece; the status of SERSND, or kGaveUpWaiting.
int32_t serial_send(Library& lib, int32_t PORT, std::string_view bytes);
// The open serial port for COM`PORT`, opened (SERINI) when it is not; null when it
// cannot be opened.
platform::SerialPort* serial_for(Library& lib, int32_t PORT);
// Moves the cursor to a fresh console line when the echo left one open.
void console_fresh_line();

// ---- Command pieces
// Fw.d and Iw in fixed columns (a value too wide is written in full, never asterisks).
void put_f(std::string& out, double value, int width, int decimals);
void put_i(std::string& out, int64_t value, int width);
// The pen of colour c: c held to 1..15, looked up in the pen map, a pen outside 1..8
// folded into it ((pen mod 8) + 1, never negative).
int32_t pen_for(const Library& lib, int32_t colour);
// HPSC from the page extent: 32000 over its largest coordinate (kept when the page is
// all zero, which has no scale).
void compute_scale(Library& lib);
// "SC," and the page extent in user units (F8.0), ";".
std::string scaling_command(const Library& lib);

// ---- LaserJet III (HP-GL/2 framed by PCL)
// Reset, landscape page, enter HP-GL/2: ESC "E" ESC "&l1O" ESC "%0B".
std::string_view laserjet_entry();
// Leave HP-GL/2, reset (ejects the page): ESC "%0A" ESC "E".
std::string_view laserjet_exit();
// Markers as relative moves (no user-defined characters on the printer), every point.
void laserjet_markers(Library& lib, PieceBatch& out, const Points& p, int32_t code, int32_t pen);

// ---- End of a plotter plot: "SP0;", the LaserJet exit, the plotter file closed.
void plotter_end(Library& lib);

class HpglBackend : public Backend {
 public:
  void begin(Library& lib) override { HPSET(lib, lib.IDEV); }
  void resume(Library&) override {}   // the plotter keeps its state; nothing to redo
  void to_text(Library&) override {}  // the screen is in text mode all along
  void polyline(Library& lib, const Points& p, const LineSpec& line,
                const MarkerSpec& marker) override;
  void marker(Library& lib, float x, float y, const MarkerSpec& marker) override;
  void text(Library& lib, const TextSpec& text) override;
  void end(Library& lib) override { plotter_end(lib); }
};

}  // namespace device
