// Serial pen plotters against a pseudo-terminal pair standing in for the plotter: the
// stream as the plotter receives it, the echo, dots while it is busy, Q from the
// keyboard, the not-ready prompt of a port that never answers (so nothing hangs), a port
// that is not there and one that goes away in the middle of a plot. A pseudo-terminal has
// no modem lines, so the tests answer data-set-ready through the library's seam.
#include <gtest/gtest.h>

#include "support/test_support.h"

#include <chrono>
#include <deque>
#include <fcntl.h>
#include <unistd.h>

#include "device/device.h"
#include "platform/script_frontend.h"
#include "platform/serial.h"
#include "screen/screen.h"

using namespace device;
using namespace std::chrono_literals;

namespace {

using testing_support::Pty;

// Keys for a plot on a serial plotter: keys typed ahead (which the transmission's key
// check finds) and answers (given only when the program waits for a key). The text
// screen is kept at every wait.
class PlotterKeys : public platform::Frontend {
 public:
  explicit PlotterKeys(const platform::Video& video) : video_(video) {}
  void answer(std::string_view keys) {
    for (char c : keys) answers.push_back({static_cast<uint8_t>(c == '\n' ? '\r' : c), 0});
  }
  platform::Key wait_key() override {
    screens.push_back(platform::screen_text(video_));
    std::deque<platform::Key>& from = typed_ahead.empty() ? answers : typed_ahead;
    if (from.empty()) throw platform::ScriptExhausted();
    platform::Key k = from.front();
    from.pop_front();
    return k;
  }
  std::optional<platform::Key> poll_key() override {
    if (typed_ahead.empty()) return std::nullopt;
    platform::Key k = typed_ahead.front();
    typed_ahead.pop_front();
    return k;
  }
  void beep(bool) override { ++beeps; }
  // How many screens showed `text`.
  int screens_showing(std::string_view text) const {
    int n = 0;
    for (const std::string& s : screens) n += s.find(text) != std::string::npos;
    return n;
  }
  std::deque<platform::Key> typed_ahead, answers;
  std::vector<std::string> screens;
  int beeps = 0;

 private:
  const platform::Video& video_;
};

struct SerialPlot {
  SerialPlot() {
    screen::IOINIT(350);
    lib.io.com1 = pty.slave;
    lib.io.modem_status = [this] { return static_cast<uint8_t>(dsr() ? platform::kModemDsr : 0); };
  }
  // Begins a plot on COM1 as the driver does: solid grid, landscape, ready.
  void begin() {
    keys.answer("\nL\nx");
    PLTFLG(lib, true, true, true);
    PLTBEG(lib, dev::PLOTTER_COM1, kLibraryLevel);
    lib.XMIN = 0.0f;
    lib.XMAX = 10.0f;
    lib.YMIN = 0.0f;
    lib.YMAX = 100.0f;
  }
  std::string screen_now() const { return platform::screen_text(video); }

  Pty pty;
  platform::Video video;
  PlotterKeys keys{video};
  screen::Toolkit toolkit{video, keys, platform::hardware_for("vga")};
  screen::ToolkitScope scope{toolkit};
  Library lib;
  std::function<bool()> dsr = [] { return true; };
};

const std::string kSetUp = "RO0;IP;IW;SP1;SC,      0.,  32000.,      0.,  23188.;";

}  // namespace

TEST(HpglSerial, TheStreamReachesThePlotterAndIsEchoed) {
  SerialPlot p;
  p.begin();
  EXPECT_EQ(p.lib.IDEV, 23);
  EXPECT_EQ(p.lib.hp.status, 1);
  EXPECT_EQ(p.keys.screens_showing(" (can set P1 & P2 if now if desired)"), 1);
  EXPECT_EQ(p.pty.received(), kSetUp) << "no terminator, no line ends: just the commands";
  SYMBL(p.lib, 5.0f, 50.0f, 1);
  EXPECT_EQ(p.pty.received(),
            "SP1;PU;SR   0.750,   1.500;PA   16000.,  12276.;"
            "CP -.333,-.25;UC -100,0,4, 100,4,0, -100,-2,4, 100,0,-8;");
  EXPECT_NE(p.screen_now().find("SP1;PU;SR   0.750,   1.500;PA   16000."), std::string::npos)
      << "every character sent is echoed on the text screen";
  PLTEND(p.lib);
  EXPECT_EQ(p.pty.received(), "SP0;");
  EXPECT_TRUE(p.lib.hp.serial->is_open()) << "the port stays set up for the next plot";
}

TEST(HpglSerial, ABusyPlotterShowsDotsUntilItIsReady) {
  SerialPlot p;
  auto ready_at = std::chrono::steady_clock::now() + 150ms;
  p.dsr = [&] { return std::chrono::steady_clock::now() >= ready_at; };
  int32_t istat = -1;
  SERSND(p.lib, 1, "VS 38.0;\\", istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(p.pty.received(), "VS 38.0;");
  std::string shown = p.screen_now();
  EXPECT_NE(shown.find("..VS 38.0;"), std::string::npos) << shown;
}

TEST(HpglSerial, QFromTheKeyboardStopsTheTransmission) {
  SerialPlot p;
  p.keys.typed_ahead.push_back({'x', 0});  // other keys are taken and ignored
  p.keys.typed_ahead.push_back({'q', 0});
  int32_t istat = -1;
  SERSND(p.lib, 1, "SP1;\\", istat);
  EXPECT_EQ(istat, 2);
  EXPECT_EQ(p.pty.received(), "S") << "the key is looked at before each character";
  EXPECT_NE(p.screen_now().find("S\xE2\x96\x88"), std::string::npos) << "full block after the echo";

  // Inside a drawing routine the quit ends the plot: nothing more is sent.
  SerialPlot d;
  d.begin();
  d.pty.received();
  d.keys.typed_ahead.push_back({'Q', 0});
  PLINE(d.lib, std::vector<float>{0, 10}, std::vector<float>{0, 100}, 2, 1, 1);
  EXPECT_EQ(d.lib.hp.status, 0);
  EXPECT_NE(d.screen_now().find(" [ user requested quit ]"), std::string::npos);
  PTEXT(d.lib, 5.0f, 50.0f, 1, 0.2f, 0.0f, 11, "AB", 2);
  EXPECT_EQ(d.pty.received(), "");
}

TEST(HpglSerial, APlotterThatNeverAnswersBringsUpThePromptInsteadOfHanging) {
  SerialPlot p;
  p.dsr = [] { return false; };
  p.lib.io.plotter_patience = 100ms;
  p.keys.answer("Rq");  // wait on once, then give up
  auto start = std::chrono::steady_clock::now();
  int32_t istat = -1;
  SERSND(p.lib, 1, "SP1;\\", istat);
  EXPECT_EQ(istat, 2);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
  EXPECT_EQ(p.keys.screens_showing(" Enter  R  to retry,  Q  to not plot"), 2);
  EXPECT_EQ(p.pty.received(), "");

  // At the set-up the same answer declines the plot; the prompt is not asked twice.
  SerialPlot s;
  s.dsr = [] { return false; };
  s.lib.io.plotter_patience = 50ms;
  s.keys.answer("\nL\nq");
  PLTFLG(s.lib, true, true, true);
  PLTBEG(s.lib, dev::PLOTTER_COM1, kLibraryLevel);
  EXPECT_EQ(s.lib.hp.status, 0);
  EXPECT_EQ(s.keys.screens_showing(" ***** ERROR - Plotter not ready"), 1);
  EXPECT_TRUE(s.keys.answers.empty());
}

TEST(HpglSerial, APortThatIsNotThereIsReportedAtTheSetUp) {
  SerialPlot p;
  p.lib.io.com2 = "/nonexistent/ttyS1";
  p.keys.answer("\nL\nrq");  // retry once, then do not plot
  PLTFLG(p.lib, true, true, true);
  PLTBEG(p.lib, dev::PLOTTER_COM2, kLibraryLevel);
  EXPECT_EQ(p.lib.hp.status, 0);
  EXPECT_EQ(p.keys.screens_showing(" ***** ERROR - Plotter not ready"), 2);
  EXPECT_EQ(p.keys.screens_showing("/nonexistent/ttyS1"), 2) << "the reason is shown";
  EXPECT_TRUE(p.keys.answers.empty());
}

TEST(HpglSerial, APortLostDuringThePlotAbandonsThePlotNotTheProgram) {
  SerialPlot p;
  p.begin();
  p.pty.close_master();
  p.keys.answer("x");  // acknowledges the message
  SYMBL(p.lib, 5.0f, 50.0f, 1);
  EXPECT_EQ(p.lib.hp.status, 0);
  EXPECT_EQ(p.keys.screens_showing("  ***** ERROR - quit - HPPLOT ISTAT=           3"), 1);
  EXPECT_EQ(p.keys.screens_showing(p.pty.slave + ": the line has hung up"), 1);
  EXPECT_TRUE(p.keys.answers.empty());
}
