// The serial ports COM1 and COM2, as the pen plotters use them: 9600 baud, 7 data bits,
// no parity, one stop bit, raw bytes, and the PC's line and modem status bytes so the
// plotter's handshake (transmitter empty, data set ready) can be watched before each
// byte. MIRADOX_COM1 and MIRADOX_COM2 name the devices (default /dev/ttyS0, /dev/ttyS1).
//
// Nothing here ever blocks for long: the port is opened without waiting for a carrier,
// every wait has a limit, and a port that cannot be opened or has failed says so through
// its status and error() instead of ending the program.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
struct termios;  // <termios.h> stays in serial.cpp: its macros (VMIN, ...) must not leak

namespace platform {

// Line status bits (as the BIOS serial service reports them).
inline constexpr uint8_t kLineHoldingEmpty = 0x20;  // bit 5: transmit holding register empty
inline constexpr uint8_t kLineShiftEmpty = 0x40;    // bit 6: transmit shift register empty
inline constexpr uint8_t kLineTimeOut = 0x80;       // bit 7: a send timed out
// Modem status bit 5: data set ready (the plotter can take more).
inline constexpr uint8_t kModemDsr = 0x20;

// The device path of COM`port` (1 or 2) from MIRADOX_COM1 / MIRADOX_COM2.
std::string configured_serial_path(int port);

// Puts 9600 baud, 7 data bits, no parity, one stop bit, no flow control and raw bytes
// into `t` (the other fields are kept).
void plotter_line_settings(struct termios& t);

// The modem status byte, when something other than the driver answers it: tests stand
// in for a plotter's data-set-ready line this way (a pseudo-terminal has no modem lines).
using ModemStatusQuery = std::function<uint8_t()>;

class SerialPort {
 public:
  explicit SerialPort(std::string path);
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens the device (again, when open) with the plotter line settings. False, with
  // error(), when it cannot be opened or set up.
  bool open();
  bool is_open() const { return fd_ >= 0; }
  void close();
  // True once a send has failed for good (the device went away); error() tells why.
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

  // The query answers the modem status from now on; an empty one gives it back to the
  // driver. A device that has no modem lines reports data set ready.
  void set_modem_query(ModemStatusQuery query) { modem_query_ = std::move(query); }

  // Bits 5 and 6 when the port can take a byte and nothing is waiting to be sent.
  uint8_t line_status();
  uint8_t modem_status();
  // Waits up to `limit` for the transmitter to be empty and data set ready; false when
  // it is still not ready then. `line` and `modem` give the last status read.
  bool wait_ready(std::chrono::milliseconds limit, uint8_t& line, uint8_t& modem);
  // Sends one byte, waiting up to `limit` for room. Returns the line status, with bit 7
  // set when the byte could not be sent in time (or at all: see failed()).
  uint8_t send(uint8_t byte, std::chrono::milliseconds limit);

 private:
  bool writable(int timeout_ms);
  std::string path_;
  int fd_ = -1;
  bool failed_ = false;
  std::string error_;
  ModemStatusQuery modem_query_;
};

}  // namespace platform
