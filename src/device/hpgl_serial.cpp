// The serial pen plotters (COM1, COM2): the port set-up and the transmission of command
// pieces one character at a time. Before each character the keyboard is looked at (Q
// stops the plot, shown by a full block) and the plotter's handshake is awaited (a dot
// for every wait while it is busy); a send that times out shows a dark shade and is
// tried again; every character sent is echoed, so the user sees the stream go by.
//
// A quit never leaves the plotter inside a command: the piece under way is finished and
// an open coordinate list is closed with ";" before the transmission stops. That ending
// gets a short grace; on a port that takes nothing more in it, the rest is kept for the
// next transmission on the port, and the plot still ends at once.
//
// A plotter that stays busy longer than the user's patience (DeviceIO) brings up the
// not-ready prompt, so a dead port never holds the program: R waits on, Q gives up.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "device/device.h"
#include "device/hpgl.h"
#include "screen/screen.h"

namespace device {

namespace {

using Clock = std::chrono::steady_clock;
// How long one look at the handshake waits before it counts as busy (one dot).
constexpr std::chrono::milliseconds kReadyWait{50};
// How long a send may wait for room in the port (the BIOS send time-out).
constexpr std::chrono::milliseconds kSendTimeOut{1000};
// How long a quit waits for the command under way to be finished: short enough that
// the plot ends within a second of the key, whatever the port does.
constexpr std::chrono::milliseconds kQuitGrace{600};

constexpr char kFullBlock = '\xDB';
constexpr char kDarkShade = '\xB2';

// Takes a waiting key, if any; true when it was Q or q.
bool quit_key_waiting() {
  std::optional<uint8_t> ch = screen::POLKEY();
  return ch == 'Q' || ch == 'q';
}

// The plotter has been busy for the user's patience: true when the user waits on.
bool user_waits_on() {
  screen::BEEP();
  console_fresh_line();
  screen::console_line(" ***** ERROR - Plotter not ready ");
  screen::console_line(" Enter  R  to retry,  Q  to not plot ");
  uint8_t ch = screen::GETKEY();
  return ch == 'R' || ch == 'r';
}

// Whether the plotter is inside a command once `piece` has gone: a polyline sends its
// "PA" and each coordinate pair ("x,y,") as pieces of their own and closes the list with
// a ";" piece; every other piece holds whole commands.
bool leaves_command_open(std::string_view piece, bool open_before) {
  while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
  if (piece.empty()) return open_before;
  const bool mnemonic = piece.size() == 2 && std::isupper(static_cast<unsigned char>(piece[0])) &&
                        std::isupper(static_cast<unsigned char>(piece[1]));
  return piece.back() == ',' || mnemonic;
}

// One transmission: `bytes` go out one by one with the key check, the handshake and the
// echo.
class Transmission {
 public:
  // `begun`: the bytes are the rest of a command already under way at the plotter.
  Transmission(Library& lib, platform::SerialPort& port, std::string bytes, bool begun)
      : lib_(lib), port_(port), bytes_(std::move(bytes)), begun_(begun) {}

  int32_t run() {
    Clock::time_point busy_since = Clock::now();
    while (sent_ < bytes_.size()) {
      if (!quit_at_ && quit_key_waiting() && !begin_quit()) return quit();
      if (quit_at_ && Clock::now() - *quit_at_ >= kQuitGrace) return quit();
      uint8_t line = 0, modem = 0;
      if (port_.wait_ready(kReadyWait, line, modem)) {
        uint8_t status = port_.send(static_cast<uint8_t>(bytes_[sent_]), send_limit());
        if (port_.failed()) return kNoPort;
        if ((status & platform::kLineTimeOut) == 0) {
          screen::console_text(std::string(1, bytes_[sent_]));
          ++sent_;
          busy_since = Clock::now();
          continue;
        }
        screen::console_text(std::string(1, kDarkShade));
      } else {
        if (port_.failed() || !port_.is_open()) return kNoPort;
        screen::console_text(".");
      }
      if (!quit_at_ && Clock::now() - busy_since >= lib_.io.plotter_patience) {
        if (!user_waits_on()) return kGaveUpWaiting;
        busy_since = Clock::now();
      }
    }
    lib_.hp.command_open = leaves_command_open(bytes_, lib_.hp.command_open);
    return quit_at_ ? quit() : kSent;
  }

 private:
  // Q was pressed: false when the plotter is between commands (stop now); otherwise the
  // rest of the piece and, for an open list, its closing ";" become what is left to send.
  bool begin_quit() {
    quit_at_ = Clock::now();
    const bool begun = begun_ || sent_ > 0;
    if (!begun) bytes_.clear();  // nothing of this piece goes
    if (!begun && !lib_.hp.command_open) return false;
    if (leaves_command_open(bytes_, lib_.hp.command_open)) bytes_ += ';';
    return true;
  }

  // Ends the transmission after a quit; what the port did not take waits for next time.
  int32_t quit() {
    lib_.hp.unfinished = bytes_.substr(sent_);
    lib_.hp.command_open = false;
    screen::console_text(std::string(1, kFullBlock));
    return kUserQuit;
  }

  std::chrono::milliseconds send_limit() const {
    if (!quit_at_) return kSendTimeOut;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(kQuitGrace - (Clock::now() - *quit_at_));
    return std::clamp(left, std::chrono::milliseconds(0), kSendTimeOut);
  }

  Library& lib_;
  platform::SerialPort& port_;
  std::string bytes_;
  const bool begun_;
  size_t sent_ = 0;
  std::optional<Clock::time_point> quit_at_;
};

}  // namespace

void SERINI(Library& lib, int32_t PORT, uint8_t& modem_status, uint8_t& line_status) {
  modem_status = line_status = 0;
  if (PORT != 1 && PORT != 2) return;
  auto port = std::make_unique<platform::SerialPort>(PORT == 2 ? lib.io.com2 : lib.io.com1);
  if (lib.io.modem_status) port->set_modem_query(lib.io.modem_status);
  port->open();
  if (PORT != lib.hp.serial_port) {  // another plotter: nothing of the last one's stream
    lib.hp.command_open = false;
    lib.hp.unfinished.clear();
  }
  line_status = port->line_status();
  modem_status = port->modem_status();
  lib.hp.serial = std::move(port);
  lib.hp.serial_port = PORT;
}

platform::SerialPort* serial_for(Library& lib, int32_t PORT) {
  std::unique_ptr<platform::SerialPort>& port = lib.hp.serial;
  if (!port || lib.hp.serial_port != PORT || !port->is_open() || port->failed()) {
    uint8_t modem = 0, line = 0;
    SERINI(lib, PORT, modem, line);
  }
  return port && port->is_open() ? port.get() : nullptr;
}

int32_t serial_send(Library& lib, int32_t PORT, std::string_view bytes) {
  platform::SerialPort* port = serial_for(lib, PORT);
  if (!port) return kNoPort;
  if (!lib.hp.unfinished.empty()) {
    // The end of a command a quit had to leave, before anything new.
    Transmission rest(lib, *port, std::exchange(lib.hp.unfinished, std::string()), true);
    if (int32_t status = rest.run(); status != kSent) return status;
  }
  return Transmission(lib, *port, std::string(bytes), false).run();
}

void SERSND(Library& lib, int32_t PORT, std::string_view STRING, int32_t& ISTAT) {
  ISTAT = serial_send(lib, PORT, STRING.substr(0, STRING.find(kTerminator)));
  if (ISTAT == kGaveUpWaiting) ISTAT = kUserQuit;
}

}  // namespace device
