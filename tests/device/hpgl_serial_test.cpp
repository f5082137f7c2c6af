// Serial pen plotters against a pseudo-terminal pair standing in for the plotter: the
// stream as the plotter receives it, the echo, dots while it is busy, Q from the
// keyboard, the not-ready prompt of a port that never answers (so nothing hangs), a port
// that is not there and one that goes away in the middle of a plot. A pseudo-terminal has
// no modem lines, so the tests answer data-set-ready through the library's seam.
#include <gtest/gtest.h>

#include "support/test_support.h"

#include <chrono>
#include <deque>
#include <functional>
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
    if (press_q_when && press_q_when()) {
      press_q_when = nullptr;  // one press
      q_pressed_at = std::chrono::steady_clock::now();
      return platform::Key{'Q', 0};
    }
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
  // Asked at every look at the keyboard: true presses Q there, once.
  std::function<bool()> press_q_when;
  std::chrono::steady_clock::time_point q_pressed_at{};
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
  // Everything the plotter has read so far (reading what has arrived).
  const std::string& at_plotter() {
    stream += pty.received();
    return stream;
  }
  // What the plot driver sends once the set-up is done, to the end of the plot.
  void draw_and_end() {
    HPVEL(lib, 38.0f);
    plotter_page_changed(lib);
    PLINE(lib, std::vector<float>{0, 5, 10}, std::vector<float>{0, 50, 100}, 3, 1, 1);
    PTEXT(lib, 5.0f, 50.0f, 1, 0.2f, 0.0f, 11, "AB", 2);
    PLTEND(lib);
  }

  Pty pty;
  platform::Video video;
  PlotterKeys keys{video};
  screen::Toolkit toolkit{video, keys, platform::hardware_for("vga")};
  screen::ToolkitScope scope{toolkit};
  Library lib;
  std::function<bool()> dsr = [] { return true; };
  std::string stream;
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
  EXPECT_EQ(p.pty.received(), "SP1;") << "the key is looked at before each character, "
                                          "and a command begun is finished";
  EXPECT_NE(p.screen_now().find("SP1;\xE2\x96\x88"), std::string::npos) << "full block after the echo";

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

// Q while the set-up's commands go out ends the plot; the plotter gets the command under
// way whole and nothing after it, whatever the driver sends next. The plotter here is
// slow: it is busy at every other look.
TEST(HpglSerial, AQuitWhileTheSetUpCommandsGoOutEndsThePlotAfterAWholeCommand) {
  struct Case {
    size_t q_after;      // bytes the plotter has read when Q is pressed
    std::string stream;  // all it ever reads
  } cases[] = {
      {1, "RO0;"},         // inside the orientation
      {4, "RO0;"},         // between two commands: nothing more goes
      {6, "RO0;IP;IW;"},   // inside "IP;IW;"
      {16, kSetUp},        // inside the scaling command "SC,"
  };
  for (const Case& c : cases) {
    SerialPlot p;
    bool busy = false;
    p.dsr = [&] { return busy = !busy; };
    p.keys.press_q_when = [&] { return p.at_plotter().size() >= c.q_after; };
    p.begin();
    EXPECT_EQ(p.lib.hp.status, 0) << c.q_after;
    p.draw_and_end();
    EXPECT_EQ(p.at_plotter(), c.stream) << c.q_after;
    const std::string tail = c.stream.substr(c.stream.size() - 3);
    EXPECT_NE(p.screen_now().find(tail + "\xE2\x96\x88"), std::string::npos)
        << "the full block follows the last command: " << p.screen_now();
  }
}

// A plotter that has stopped reading: one Q ends the second plot within a second, and
// nothing of that plot reaches the line.
TEST(HpglSerial, OneQEndsAPlotWithinASecondOnAPortThatTakesNothing) {
  SerialPlot p;
  p.lib.io.plotter_patience = 3000ms;  // the not-ready prompt would find no answer
  p.begin();
  p.draw_and_end();
  p.at_plotter();
  ASSERT_GT(p.pty.fill(), 0u);

  p.keys.answer("Yx");  // same settings as last plot; ready
  auto first_look = std::chrono::steady_clock::time_point{};
  p.keys.press_q_when = [&] {
    auto now = std::chrono::steady_clock::now();
    if (first_look == std::chrono::steady_clock::time_point{}) first_look = now;
    return now - first_look >= 200ms;  // after a few dots
  };
  PLTBEG(p.lib, dev::PLOTTER_COM1, kLibraryLevel);
  p.draw_and_end();
  auto took = std::chrono::steady_clock::now() - p.keys.q_pressed_at;
  EXPECT_FALSE(p.keys.press_q_when) << "Q was pressed";
  EXPECT_EQ(p.lib.hp.status, 0);
  EXPECT_LT(took, 1000ms);
  EXPECT_NE(p.screen_now().find("..\xE2\x96\x88"), std::string::npos);
  const std::string later = p.pty.received();
  EXPECT_EQ(later.find_first_not_of('#'), std::string::npos) << "only the filler was on the line";
}

// The plotter drops data-set-ready in the middle of a coordinate list and never raises it
// again this plot: Q ends the plot within a second; the rest of the list, closed, goes
// out before anything of the next plot, so the plotter reads whole commands only.
TEST(HpglSerial, ACommandCutByAStoppedPlotterIsFinishedFirstOnTheNextPlot) {
  const std::vector<float> x{0, 5, 10}, y{0, 50, 100};
  SerialPlot whole;
  whole.begin();
  whole.pty.received();
  PLINE(whole.lib, x, y, 3, 1, 1);
  const std::string line = whole.pty.received();
  const size_t pairs = line.find(";PD;PA") + 6;
  const size_t pair = 18;  // "x,y," in two F8.0 fields and two commas

  SerialPlot p;
  p.begin();
  const size_t set_up = p.at_plotter().size();
  const size_t cut_at = set_up + pairs + 5;
  p.dsr = [&] { return p.at_plotter().size() < cut_at; };
  p.keys.press_q_when = [&] { return !p.dsr(); };
  PLINE(p.lib, x, y, 3, 1, 1);
  auto took = std::chrono::steady_clock::now() - p.keys.q_pressed_at;
  EXPECT_EQ(p.lib.hp.status, 0);
  EXPECT_LT(took, 1000ms);
  PLTEND(p.lib);
  const std::string cut = p.at_plotter().substr(set_up);
  EXPECT_GT(cut.size(), pairs) << "the list was cut inside its first pair";
  EXPECT_LT(cut.size(), pairs + pair);
  EXPECT_EQ(cut, line.substr(0, cut.size()));

  p.dsr = [] { return true; };
  p.keys.answer("Yx");
  PLTBEG(p.lib, dev::PLOTTER_COM1, kLibraryLevel);
  EXPECT_EQ(p.lib.hp.status, 1);
  EXPECT_EQ(p.at_plotter().substr(set_up),
            line.substr(0, pairs + pair) + ";SP1;SC,      0.,  32000.,      0.,  23188.;");
}
