// The serial port against a pseudo-terminal pair standing in for the plotter: the line
// settings, bytes arriving in order, a plotter that stops reading, a port that is not
// there, one that goes away, and the modem-status seam (a pseudo-terminal has no DSR).
#include <gtest/gtest.h>

#include "support/test_support.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "platform/serial.h"

using namespace std::chrono_literals;

namespace {

using testing_support::Pty;

// Both transmitter-empty bits together; tests expect both set when the port can take a byte and
// neither set while the output is backed up.
constexpr uint8_t kEmpty = platform::kLineHoldingEmpty | platform::kLineShiftEmpty;

}  // namespace

TEST(SerialPort, LineSettingsAre9600SevenDataBitsNoParityOneStopBitRaw) {
  termios t{};
  // Every flag starts at the opposite of the wanted value, so each check proves
  // plotter_line_settings sets or clears that flag itself instead of leaving it as found.
  t.c_cflag = CS8 | PARENB | CSTOPB | CRTSCTS;
  t.c_lflag = ICANON | ECHO;
  t.c_iflag = IXON | ICRNL;
  t.c_oflag = OPOST;
  platform::plotter_line_settings(t);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS7));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_NE(t.c_cflag & CLOCAL, 0u) << "opening must not wait for a carrier";
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
  EXPECT_EQ(cfgetispeed(&t), static_cast<speed_t>(B9600));
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(t.c_iflag & (IXON | ICRNL), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u) << "bytes go out as they are";
}

TEST(SerialPort, BytesReachThePlotterInOrderWhenItIsReady) {
  Pty pty;
  platform::SerialPort port(pty.slave);
  ASSERT_TRUE(port.open()) << port.error();
  // Reading the attributes through a second descriptor on the slave shows that open applied the
  // settings to the device itself.
  int fd = open(pty.slave.c_str(), O_RDWR | O_NOCTTY);
  termios t{};
  ASSERT_EQ(tcgetattr(fd, &t), 0);
  ::close(fd);
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));

  uint8_t line = 0, modem = 0;
  EXPECT_TRUE(port.wait_ready(100ms, line, modem));
  EXPECT_EQ(line & kEmpty, kEmpty);
  EXPECT_NE(modem & platform::kModemDsr, 0) << "a line without modem signals counts as ready";
  // Every byte, the final 0x03 included, must go out without the time-out bit, and the reader must
  // see them in the same order.
  for (char c : std::string("SP1;PA 1,2;\x03"))
    EXPECT_EQ(port.send(static_cast<uint8_t>(c), 100ms) & platform::kLineTimeOut, 0);
  EXPECT_EQ(pty.received(), "SP1;PA 1,2;\x03");
}

TEST(SerialPort, ModemStatusComesFromTheSeamWhenOneIsSet) {
  Pty pty;
  platform::SerialPort port(pty.slave);
  ASSERT_TRUE(port.open());
  bool dsr = false;
  // The lambda reads dsr by reference, so flipping it later changes the next wait's answer without
  // installing a new query.
  port.set_modem_query([&] { return static_cast<uint8_t>(dsr ? platform::kModemDsr : 0); });
  uint8_t line = 0, modem = 0;
  auto start = std::chrono::steady_clock::now();
  // With DSR absent the wait uses its whole 30 ms before giving up, yet still fills line with both
  // empty bits.
  EXPECT_FALSE(port.wait_ready(30ms, line, modem));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
  EXPECT_EQ(line & kEmpty, kEmpty) << "the transmitter is empty; only DSR is missing";
  EXPECT_EQ(modem, 0);
  dsr = true;
  EXPECT_TRUE(port.wait_ready(30ms, line, modem));
}

TEST(SerialPort, APlotterThatStopsReadingMakesSendsTimeOutInsteadOfBlocking) {
  Pty pty;
  platform::SerialPort port(pty.slave);
  ASSERT_TRUE(port.open());
  int sent = 0;
  uint8_t status = 0;
  auto start = std::chrono::steady_clock::now();
  // Nobody reads the master, so the pseudo-terminal's buffer fills; the million-send cap and the
  // ten-second bound keep the test from hanging if sends never time out.
  for (; sent < 1000000; ++sent) {
    status = port.send('x', 20ms);
    if (status & platform::kLineTimeOut) break;
  }
  EXPECT_NE(status & platform::kLineTimeOut, 0) << "the buffer never filled";
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  // A time-out is not a failure: failed stays false and the port stays usable.
  EXPECT_FALSE(port.failed());
  uint8_t line = 0, modem = 0;
  EXPECT_FALSE(port.wait_ready(20ms, line, modem));
  EXPECT_EQ(line & kEmpty, 0);
  // Once the plotter reads again the port is ready.
  pty.received();
  EXPECT_TRUE(port.wait_ready(200ms, line, modem));
}

TEST(SerialPort, AMissingDeviceIsReportedNotFatal) {
  // Opening a missing device returns false and keeps a message naming the path; afterwards every
  // call still answers: line status 0, sends report a time-out and waits fail.
  platform::SerialPort port("/nonexistent/ttyS9");
  EXPECT_FALSE(port.open());
  EXPECT_NE(port.error().find("/nonexistent/ttyS9"), std::string::npos);
  EXPECT_FALSE(port.is_open());
  EXPECT_EQ(port.line_status(), 0);
  EXPECT_NE(port.send('x', 10ms) & platform::kLineTimeOut, 0);
  uint8_t line = 0, modem = 0;
  EXPECT_FALSE(port.wait_ready(10ms, line, modem));
}

TEST(SerialPort, APortThatHangsUpFailsForGood) {
  Pty pty;
  platform::SerialPort port(pty.slave);
  ASSERT_TRUE(port.open());
  // Closing the master hangs up the slave; unlike a full buffer this sets failed, leaves an error
  // message, and sends report a time-out.
  pty.close_master();
  uint8_t line = 0, modem = 0;
  EXPECT_FALSE(port.wait_ready(50ms, line, modem));
  EXPECT_NE(port.send('x', 10ms) & platform::kLineTimeOut, 0);
  EXPECT_TRUE(port.failed());
  EXPECT_FALSE(port.error().empty());
}

TEST(SerialPort, DevicePathsComeFromTheEnvironment) {
  // With neither variable set, port n maps to /dev/ttyS(n-1); a set variable replaces that default
  // and is cleared again so later tests see the default.
  unsetenv("MIRADOX_COM1");
  unsetenv("MIRADOX_COM2");
  EXPECT_EQ(platform::configured_serial_path(1), "/dev/ttyS0");
  EXPECT_EQ(platform::configured_serial_path(2), "/dev/ttyS1");
  setenv("MIRADOX_COM2", "/dev/ttyUSB0", 1);
  EXPECT_EQ(platform::configured_serial_path(2), "/dev/ttyUSB0");
  unsetenv("MIRADOX_COM2");
}
