// The serial pen plotters (COM1, COM2): the port set-up and the transmission of command
// pieces one character at a time. Before each character the keyboard is looked at (Q
// stops the plot, shown by a full block) and the plotter's handshake is awaited (a dot
// for every wait while it is busy); a send that times out shows a dark shade and is
// tried again; every character sent is echoed, so the user sees the stream go by.
//
// A plotter that stays busy longer than the user's patience (DeviceIO) brings up the
// not-ready prompt, so a dead port never holds the program: R waits on, Q gives up.
#include <chrono>
#include <memory>
#include <string>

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

}  // namespace

void SERINI(Library& lib, int32_t PORT, uint8_t& modem_status, uint8_t& line_status) {
  modem_status = line_status = 0;
  if (PORT != 1 && PORT != 2) return;
  auto port = std::make_unique<platform::SerialPort>(PORT == 2 ? lib.io.com2 : lib.io.com1);
  if (lib.io.modem_status) port->set_modem_query(lib.io.modem_status);
  port->open();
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
  Clock::time_point busy_since = Clock::now();
  for (char c : bytes) {
    for (;;) {
      if (quit_key_waiting()) {
        screen::console_text(std::string(1, kFullBlock));
        return kUserQuit;
      }
      uint8_t line = 0, modem = 0;
      if (port->wait_ready(kReadyWait, line, modem)) {
        uint8_t status = port->send(static_cast<uint8_t>(c), kSendTimeOut);
        if (port->failed()) return kNoPort;
        if ((status & platform::kLineTimeOut) == 0) break;
        screen::console_text(std::string(1, kDarkShade));
      } else {
        if (port->failed() || !port->is_open()) return kNoPort;
        screen::console_text(".");
      }
      if (Clock::now() - busy_since >= lib.io.plotter_patience) {
        if (!user_waits_on()) return kGaveUpWaiting;
        busy_since = Clock::now();
      }
    }
    screen::console_text(std::string(1, c));
    busy_since = Clock::now();
  }
  return kSent;
}

void SERSND(Library& lib, int32_t PORT, std::string_view STRING, int32_t& ISTAT) {
  ISTAT = serial_send(lib, PORT, STRING.substr(0, STRING.find(kTerminator)));
  if (ISTAT == kGaveUpWaiting) ISTAT = kUserQuit;
}

}  // namespace device
