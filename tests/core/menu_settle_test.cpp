// The menu prompt, display settling with a remembered device, the reconfigure form's
// memory warning and start-up colours with a damaged settings file.
#include <gtest/gtest.h>

#include <filesystem>

#include "session_fixture.h"

namespace {

int count(const std::string& text, std::string_view what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// Runs the test body in a fresh directory, so the settings file is the test's own.
struct InTempDir {
  InTempDir() : previous(std::filesystem::current_path()) { std::filesystem::current_path(dir.path); }
  ~InTempDir() { std::filesystem::current_path(previous); }
  testing_support::TempDir dir;
  std::filesystem::path previous;
};

}  // namespace

TEST(MainMenu, PromptIsWrittenWholeInTheCaptionColour) {
  SessionFixture f("q");
  f.session.store.obtain(8, 50, 6);
  screen::colors().ICAPT = 15;  // unlike the background, so the prompt's cells show
  char key = 0;
  core::MNUSCR(f.session, key);
  EXPECT_EQ(key, 'q');
  EXPECT_EQ(f.display.row(21).substr(14, 51), "Enter Choice (F,G,S,X,Y,N,D,C,T,Q,1,2,...,9,*) ==> ");
  for (int c = 14; c <= 64; ++c) EXPECT_EQ(f.display.video.get(21, c).attr, 15) << c;
  EXPECT_EQ(f.display.video.get(21, 65).attr, screen::colors().IBACK);
}

TEST(DisplaySettling, ANonScreenCodeIsAskedForEvenWhenRemembered) {
  SessionFixture f("23<Enter>", 16384LL * 1024, "none");
  f.session.IDEV = 99;
  f.session.LASTDV = 99;  // a settings file that remembered an unrecognised display
  core::settle_display(f.session);
  EXPECT_EQ(f.session.IDEV, 23);
  EXPECT_EQ(f.session.LASTDV, 23);
  EXPECT_TRUE(f.display.frontend.finished());
}

TEST(DisplaySettling, RememberedMonochromeSkipsTheMonitorQuestion) {
  SessionFixture f("", 16384LL * 1024, "mono");
  f.session.IDEV = 25;
  f.session.LASTDV = 25;
  core::settle_display(f.session);  // no key is read: the script has none
  EXPECT_EQ(f.session.IDEV, 25);
}

// After "nothing fits" the form keeps its warning until the command ends, also when the
// next try fails on the DOS reserve instead.
TEST(Reconfigure, MemoryWarningStaysAfterAReserveFailure) {
  const int64_t budget = data::TableStore::cost_bytes(8, 100, 6);
  SessionFixture f(
      "<Enter>99999<F1>"              // 99999 rows: not even one table fits
      "<Enter><Enter><Enter>9999<F2>"  // a reserve larger than the rows that fit
      "x{screen}<Esc>",
      budget);
  f.session.store.obtain(8, 100, 6);
  core::reconfigure(f.session);
  const std::string shown = f.display.out.str();
  EXPECT_EQ(count(shown, " Insufficient memory "), 1);
  EXPECT_EQ(f.session.store.MAXROW, 100);
  EXPECT_EQ(f.session.KDOS, 0);
  EXPECT_TRUE(f.display.frontend.finished());
}

TEST(StartUp, UnreadableColourRecordGivesTheDisplaysDefaults) {
  InTempDir here;
  testing_support::write_file("MIRSET", "garbage\r\nmy.dat\r\n");
  SessionFixture f("h", 16384LL * 1024, "mono");
  core::startup(f.session);
  EXPECT_EQ(screen::colors().as_array(), screen::mono_defaults().as_array());
  EXPECT_EQ(f.session.IDEV, 25);
}

// A colour record is kept only when every value is an attribute byte; otherwise the
// display's defaults apply and the records after it are still read.
TEST(StartUp, ColourRecordOutOfRangeGivesTheDisplaysDefaults) {
  struct Case {
    std::string record;
    bool kept;
  } cases[] = {
      {" 0 255 15 1 112 15 7 112", true},
      {" 7 7 15 1 112 15 7 2147483647", false},
      {" 7 7 15 1 112 15 7 256", false},
      {" -1 7 15 1 112 15 7 112", false},
      {" -2147483648 7 15 1 112 15 7 112", false},
  };
  for (const Case& c : cases) {
    InTempDir here;
    testing_support::write_file("MIRSET", c.record + "\r\nmy.dat\r\n");
    SessionFixture f("", 16384LL * 1024, "vga");
    core::startup(f.session);
    EXPECT_EQ(screen::colors().as_array() == screen::colour_defaults().as_array(), !c.kept) << c.record;
    if (c.kept) {
      EXPECT_EQ(screen::colors().as_array()[1], 255);
    }
    EXPECT_EQ(f.session.data_name.trimmed(), "my.dat") << c.record;
  }
}

TEST(Reconfigure, NegativeReserveNeverGrowsTheStoreBeyondWhatFits) {
  const int64_t budget = data::TableStore::cost_bytes(8, 100, 6);
  SessionFixture f("<Up>-999<F2>x", budget);
  f.session.store.obtain(8, 100, 6);
  core::reconfigure(f.session);
  EXPECT_EQ(f.session.store.MAXROW, 100);
  EXPECT_EQ(f.session.KDOS, 0);
  EXPECT_TRUE(f.session.store_fits(8, f.session.store.MAXROW, 6));
  EXPECT_TRUE(f.display.frontend.finished());
}

// A store of over a million rows: the form's rows field, the trial after "Trying" and the
// menu's limit all show the count whole. F1 recomputes the tables for the rows typed.
TEST(Reconfigure, MillionRowCountsAreShownWhole) {
  SessionFixture f("{screen}<F1>x", core::kDefaultStoreKB * 1024);
  f.session.store.obtain(8, 10252739, 6);
  core::reconfigure(f.session);
  const std::string shown = f.display.out.str();
  EXPECT_NE(shown.find("Max # Rows/Table:    10252739  (F2)"), std::string::npos) << shown;
  EXPECT_EQ(f.session.store.MAXTAB, 8);
  EXPECT_EQ(f.session.store.MAXROW, 10252739);
  EXPECT_TRUE(f.display.frontend.finished());
  char key = 0;
  SessionFixture menu("{screen}Q", core::kDefaultStoreKB * 1024);
  menu.session.store.obtain(8, 10252739, 6);
  core::MNUSCR(menu.session, key);
  EXPECT_NE(menu.display.out.str().find("Max rows/table = 10252739 "), std::string::npos);
}
