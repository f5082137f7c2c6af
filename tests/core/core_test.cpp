/*
 * Tests the core start-up and session code: size_store searching for the largest row count a byte
 * budget holds, the count field that shows its trials, the settings file, the temporary exit's
 * environment and the device prompt. Each test builds its own SessionFixture, so the scripted
 * keys, the byte budget and the screen rows read back belong to that test alone. The sizing cases
 * pin exact costs through TableStore::cost_bytes rather than hand-computed byte counts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/core.h"
#include "session_fixture.h"
#include "support/test_support.h"

namespace {

int64_t cost(int32_t t, int32_t r, int32_t c) { return data::TableStore::cost_bytes(t, r, c); }

}  // namespace

TEST(StoreSizing, FindsTheLargestRowCountToOneRow) {
  struct Case {
    int64_t budget;
    int32_t tables, rows;
  } cases[] = {
      {cost(8, 50, 6), 8, 50},            // exactly 50 rows: 75..51 fail, 50 fits
      {cost(8, 60, 6) + 10, 8, 60},       // fewer than 75: the search descends
      {cost(8, 1000, 6), 8, 1000},
      {16384LL * 1024, 8, 58250},
  };
  for (const Case& c : cases) {
    SessionFixture f("", c.budget);
    // The 0 is the reserve in KB; the DosReserve test passes 64, which costs 65536 bytes.
    auto r = core::size_store(f.session, 8, 50, 6, 0, true);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->MAXTAB, c.tables);
    EXPECT_EQ(r->MAXROW, c.rows) << c.budget;
  }
}

TEST(StoreSizing, DefaultBudgetHoldsTenMillionRowsOfEveryTable) {
  SessionFixture f("", core::kDefaultStoreKB * 1024);
  auto r = core::size_store(f.session, 8, 50, 6, 0, true);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->MAXTAB, 8);
  EXPECT_EQ(r->MAXROW, 10252739);
  EXPECT_GE(r->MAXROW, 10'000'000);
  // One more row must not fit, so 10252739 is the largest count rather than merely one that fits.
  EXPECT_FALSE(f.session.store_fits(8, r->MAXROW + 1, 6));
  // The trial count widens its field and pushes the text after it along.
  EXPECT_EQ(f.display.row(10).substr(42, 24), "10252739 rows per table.");
}

// A count field shows Iw while the count fits, all the digits beyond that, and puts the
// designed line back when a count shrinks into the field again.
TEST(CountField, WidensForLargeCountsAndNarrowsAgain) {
  SessionFixture f("");
  screen::WRITS(10, 11, 31, "Computing max storage...trying      rows per table.");
  const std::string designed = f.display.row(10);
  core::CountField field(10, 42, 4, " rows per table.");
  // The text starts at column 11, so "trying" begins at 35 and the four-character field at 42.
  // Each expected string is compared at its own length, so its trailing blanks check that a
  // narrower value wipes what a wider one left: "trying 1234567 rows per table." is 30 characters,
  // and "trying 99999 ..." needs two blanks to cover it.
  struct Step {
    int64_t value;
    const char* shown;  // row 10 from column 31
  } steps[] = {
      {9999, "trying 9999 rows per table."},
      {10000, "trying 10000 rows per table."},
      {1234567, "trying 1234567 rows per table."},
      {99999, "trying 99999 rows per table.  "},
      {42, "trying   42 rows per table.   "},
  };
  for (const Step& s : steps) {
    // The 31 is the same value WRITS was given for the designed line.
    field.show(s.value, 31);
    EXPECT_EQ(f.display.row(10).substr(35, std::string(s.shown).size()), s.shown) << s.value;
  }
  // After the wide values, showing 1 must restore the whole designed row, changed only by "   1"
  // right-justified in the field.
  field.show(1, 31);
  std::string expected = designed;
  expected.replace(42, 4, "   1");
  EXPECT_EQ(f.display.row(10), expected);
}

TEST(StoreSizing, BacksOffATableAfterAKey) {
  // The single scripted key makes the search give up a table; with 14 KB it settles on 7 tables of
  // 50 rows, and finished() confirms the key was consumed.
  SessionFixture f("x", 14 * 1024);
  auto r = core::size_store(f.session, 8, 50, 6, 0, true);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->MAXTAB, 7);
  EXPECT_EQ(r->MAXROW, 50);
  EXPECT_EQ(f.display.row(5).substr(1, 23), "Backed off to  7 tables");
  EXPECT_TRUE(f.display.frontend.finished());
}

TEST(StoreSizing, NotEvenOneTableStopsTheProgram) {
  // Eight keys allow eight back-offs; with 100 bytes no table fits, and size_store throws instead
  // of returning.
  SessionFixture f("xxxxxxxx", 100);
  EXPECT_THROW(core::size_store(f.session, 8, 50, 6, 0, true), screen::ProgramStop);
}

TEST(StoreSizing, DosReserveTakesRowsOff) {
  SessionFixture f("");
  auto r = core::size_store(f.session, 8, 1000, 6, 64, false);
  ASSERT_TRUE(r);
  // The 64 KB reserve is 65536 bytes; at 198 bytes a row that is 330 whole rows, leaving 58250 -
  // 330 = 57920.
  EXPECT_EQ(r->MAXROW, 58250 - 330);  // 65536 / 198
  EXPECT_NE(f.display.row(16).find("Backing off  330 rows"), std::string::npos);
}

TEST(Settings, WriteThenReadGivesTheSameValues) {
  testing_support::TempDir dir;
  SessionFixture f("");
  f.session.store.obtain(5, 1234, 4);
  f.session.KDOS = 12;
  f.session.LASTDV = 22;
  f.session.data_name = "tables.dat";
  f.session.toolkit.colors.IHILIT = 112;
  const std::string path = dir.file("MIRSET");
  ASSERT_TRUE(core::write_settings(path, f.session));
  const std::string text = testing_support::read_file(path);
  // Five records, each ending in LF; the last is LASTDV right-justified in 12 columns with CR LF.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
  EXPECT_EQ(text.substr(text.size() - 14), "          22\r\n");

  core::SettingsFile s = core::read_settings(path);
  ASSERT_TRUE(s.exists && s.colours && s.sizes && s.LASTDV);
  // Index 7 of the colour record holds IHILIT, set to 112 above.
  EXPECT_EQ((*s.colours)[7], 112);
  EXPECT_EQ(s.data_name->trimmed(), "tables.dat");
  EXPECT_TRUE(s.param_name->is_none());
  // The sizes record holds tables, rows, columns, then KDOS.
  EXPECT_EQ(*s.sizes, (std::array<int32_t, 4>{5, 1234, 4, 12}));
  EXPECT_EQ(*s.LASTDV, 22);
}

TEST(Settings, ShortOrDamagedFilesKeepWhatCouldBeRead) {
  testing_support::TempDir dir;
  const std::string path = dir.file("MIRSET");
  testing_support::write_file(path, " 7 7 15 1 112 15 7 112\nmy.dat\n");
  core::SettingsFile s = core::read_settings(path);
  EXPECT_TRUE(s.colours);
  EXPECT_EQ(s.data_name->trimmed(), "my.dat");
  // Records beyond the end of the file stay unset optionals, while the ones before them are kept.
  EXPECT_FALSE(s.param_name);
  EXPECT_FALSE(s.sizes);

  testing_support::write_file(path, "garbage\n");
  s = core::read_settings(path);
  EXPECT_TRUE(s.exists);
  EXPECT_FALSE(s.colours);

  // Five bytes including a NUL, so the file is not cut short at the zero.
  testing_support::write_file(path, std::string("\x01\xff\x00zz", 5));
  s = core::read_settings(path);
  EXPECT_FALSE(s.colours);
  EXPECT_FALSE(core::read_settings(dir.file("absent")).exists);
}

TEST(TemporaryExit, ChildEnvironmentReplacesOnlyTheFirstPrompt) {
  const std::vector<std::string> own = {"PROMPT=$p$g", "COMSPEC=/bin/sh", "MYPROMPT=x",
                                        "PROMPT=second", "HOME=/root"};
  // The first PROMPT is taken out of its place and appended rewritten; a later PROMPT and MYPROMPT
  // stay as they are, and a PS1 entry comes last.
  auto env = core::child_environment(own);
  ASSERT_GE(env.size(), 5u);
  EXPECT_EQ(env[0], "COMSPEC=/bin/sh");
  EXPECT_EQ(env[1], "MYPROMPT=x");
  EXPECT_EQ(env[2], "PROMPT=second");
  EXPECT_EQ(env[3], "HOME=/root");
  EXPECT_EQ(env[4], "PROMPT=Type EXIT to return to MIRADOX$_$p$g");
  EXPECT_EQ(env.back().substr(0, 35), "PS1=Type EXIT to return to MIRADOX\n");
}

TEST(DevicePrompt, RefusesCodesOutsideTheRange) {
  // 19, 33 and the letters are each refused with a beep; 24 is accepted.
  SessionFixture f("19<Enter>33<Enter>abc<Enter>24<Enter>");
  int32_t idev = 2604;
  core::DEVASK(idev);
  EXPECT_EQ(idev, 24);
  EXPECT_EQ(f.display.frontend.beeps(), 3);
  EXPECT_EQ(core::device_status_text(24), "(Pen Plotter on COM2 is current)  ");
  EXPECT_EQ(core::device_status_text(2604).substr(0, 30), "  (Plotter to file is current)");
  // A code without a known device gives an empty status text.
  EXPECT_EQ(core::device_status_text(99), "");
}

TEST(DevicePrompt, ShowsAFourDigitCodeAsAsterisks) {
  SessionFixture f("24<Enter>");
  int32_t idev = 2604;
  core::DEVASK(idev);
  bool found = false;
  for (int r = 0; r < 25; ++r)
    found = found || f.display.row(r).find(" ***** The current plotting device is ** *****") == 0;
  EXPECT_TRUE(found);
}
