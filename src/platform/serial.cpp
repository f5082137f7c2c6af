// COM1 and COM2 through termios. The port is opened non-blocking and without becoming
// the controlling terminal; readiness is read from the driver (output queue, transmitter
// empty, modem lines) where the device has them, and every wait is bounded.
#include "platform/serial.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

std::string errno_text(std::string_view what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// Whether everything written has left the port: the transmitter-empty bit of a real
// UART, else the driver's output queue; a device with neither counts as empty.
bool output_drained(int fd) {
#ifdef TIOCSERGETLSR
  unsigned int lsr = 0;
  if (ioctl(fd, TIOCSERGETLSR, &lsr) == 0) return (lsr & TIOCSER_TEMT) != 0;
#endif
  int queued = 0;
  if (ioctl(fd, TIOCOUTQ, &queued) == 0) return queued == 0;
  return true;
}

}  // namespace

std::string configured_serial_path(int port) {
  const char* env = std::getenv(port == 2 ? "MIRADOX_COM2" : "MIRADOX_COM1");
  if (env && *env) return env;
  return port == 2 ? "/dev/ttyS1" : "/dev/ttyS0";
}

void plotter_line_settings(termios& t) {
  cfmakeraw(&t);
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  t.c_cflag |= CS7 | CLOCAL | CREAD;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
}

SerialPort::SerialPort(std::string path) : path_(std::move(path)) {}

SerialPort::~SerialPort() { close(); }

bool SerialPort::open() {
  close();
  failed_ = false;
  error_.clear();
  fd_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) {
    error_ = errno_text(path_);
    return false;
  }
  termios t{};
  if (tcgetattr(fd_, &t) != 0) {
    error_ = errno_text(path_ + " is not a serial port");
    close();
    return false;
  }
  plotter_line_settings(t);
  if (tcsetattr(fd_, TCSANOW, &t) != 0) {
    error_ = errno_text(path_);
    close();
    return false;
  }
  return true;
}

void SerialPort::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool SerialPort::writable(int timeout_ms) {
  pollfd p{fd_, POLLOUT, 0};
  int n = poll(&p, 1, timeout_ms);
  if (n == 1 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
    // The device has gone (unplugged, or the other end of a pseudo-terminal closed).
    failed_ = true;
    error_ = path_ + ": the line has hung up";
    return false;
  }
  return n == 1 && (p.revents & POLLOUT) != 0;
}

uint8_t SerialPort::line_status() {
  if (fd_ < 0 || failed_) return 0;
  if (!writable(0) || !output_drained(fd_)) return 0;
  return kLineHoldingEmpty | kLineShiftEmpty;
}

uint8_t SerialPort::modem_status() {
  if (modem_query_) return modem_query_();
  if (fd_ < 0) return 0;
  int bits = 0;
  if (ioctl(fd_, TIOCMGET, &bits) != 0) return kModemDsr;  // no modem lines to watch
  uint8_t status = 0;
  if (bits & TIOCM_CTS) status |= 0x10;
  if (bits & TIOCM_DSR) status |= kModemDsr;
  if (bits & TIOCM_RI) status |= 0x40;
  if (bits & TIOCM_CD) status |= 0x80;
  return status;
}

bool SerialPort::wait_ready(std::chrono::milliseconds limit, uint8_t& line, uint8_t& modem) {
  const auto until = std::chrono::steady_clock::now() + limit;
  constexpr uint8_t kEmpty = kLineHoldingEmpty | kLineShiftEmpty;
  for (;;) {
    line = line_status();
    modem = modem_status();
    if ((line & kEmpty) == kEmpty && (modem & kModemDsr) != 0) return true;
    if (fd_ < 0 || failed_ || std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

uint8_t SerialPort::send(uint8_t byte, std::chrono::milliseconds limit) {
  if (fd_ < 0 || failed_) return kLineTimeOut;
  for (int attempt = 0; attempt < 2; ++attempt) {
    ssize_t n = ::write(fd_, &byte, 1);
    if (n == 1) return line_status();
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      failed_ = true;
      error_ = errno_text(path_);
      return kLineTimeOut;
    }
    if (attempt == 0 && !writable(static_cast<int>(limit.count()))) break;
  }
  return static_cast<uint8_t>(line_status() | kLineTimeOut);
}

}  // namespace platform
