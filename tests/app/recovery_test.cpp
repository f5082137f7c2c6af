// A running program in a real (pseudo-)terminal, ended by SIGTERM or SIGHUP: with unsaved
// changes it leaves recovery files named after its process that the next start reads
// back and names on the menu's message row; without changes it leaves none. Two runs in
// one folder keep their own files, a DATA file read over some tables leaves the others
// unsaved, and one file of a pair alone is read back too. Also: Ctrl-C typed at the
// terminal reaches the store question instead of ending the program.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/terminal_program.h"
#include "support/test_support.h"

namespace {

using testing_support::headless;
using testing_support::recovery_names;
using testing_support::Running;

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// A run's own recovery files: MIRRECOV-<pid>.DAT and .PAR.
std::string own_set(pid_t pid) { return "MIRRECOV-" + std::to_string(pid); }

// A run with table 1 holding `value` typed in its first cell.
void type_into_table_1(Running& run, const std::string& value) {
  run.settle();
  run.type("1");
  EXPECT_TRUE(run.wait_for("TABLE  1"));
  run.type(value + "\r");
}

}  // namespace

TEST(Recovery, UnsavedWorkSurvivesTerminationAndComesBackAtTheNextStart) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    testing_support::TempDir dir;
    pid_t pid = 0;
    {
      Running run(dir.path);
      run.settle();
      run.type("1");                  // table 1
      ASSERT_TRUE(run.wait_for("TABLE  1"));
      run.type("0.0005\r");           // a value not exact in binary
      run.type("\x1b[A\x1b[AMASS\r");  // up past row 1 to the heading
      ASSERT_TRUE(run.wait_for("MASS"));
      pid = run.pid;
      EXPECT_EQ(run.end_by(sig), sig);
    }
    const std::string set = own_set(pid);
    ASSERT_TRUE(exists(dir.file(set + ".DAT")));
    ASSERT_TRUE(exists(dir.file(set + ".PAR")));
    const std::string again = headless(dir.path, "{screen}1{screen}<Esc>QN");
    EXPECT_NE(again.find("Unsaved work of the last run read back from " + set + ".DAT and .PAR"), std::string::npos);
    EXPECT_NE(again.find("MASS"), std::string::npos);
    EXPECT_NE(again.find("5.00000E-04"), std::string::npos);
    // Read back, they step aside: the start after that one says nothing.
    EXPECT_FALSE(exists(dir.file(set + ".DAT")));
    EXPECT_TRUE(exists(dir.file(set + ".DAT~")));
    EXPECT_EQ(headless(dir.path, "{screen}QN").find("Unsaved work"), std::string::npos);
  }
}

// Two programs at work in one folder at the same time, both ended: neither overwrites
// the other's files, and the starts after them read the newest set first, naming the
// one that waits, then that one.
TEST(Recovery, TwoRunsInOneFolderKeepTheirOwnFiles) {
  testing_support::TempDir dir;
  Running older(dir.path), newer(dir.path);
  type_into_table_1(older, "111");
  type_into_table_1(newer, "222");
  const pid_t older_pid = older.pid, newer_pid = newer.pid;
  EXPECT_EQ(older.end_by(SIGHUP), SIGHUP);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a later time stamp
  EXPECT_EQ(newer.end_by(SIGTERM), SIGTERM);
  const std::string a = own_set(older_pid), b = own_set(newer_pid);
  EXPECT_EQ(recovery_names(dir.path), (b < a ? std::vector<std::string>{b + ".DAT", b + ".PAR", a + ".DAT", a + ".PAR"}
                                             : std::vector<std::string>{a + ".DAT", a + ".PAR", b + ".DAT", b + ".PAR"}));

  const std::string first = headless(dir.path, "{screen}1{screen}<Esc>QN");
  EXPECT_NE(first.find("read back from " + b + ".DAT and .PAR"), std::string::npos);
  EXPECT_NE(first.find("The next start reads older unsaved work from " + a + ".DAT and .PAR"), std::string::npos);
  EXPECT_NE(first.find("222."), std::string::npos);
  EXPECT_EQ(first.find("111."), std::string::npos);

  const std::string second = headless(dir.path, "{screen}1{screen}<Esc>QN");
  EXPECT_NE(second.find("read back from " + a + ".DAT and .PAR"), std::string::npos);
  EXPECT_EQ(second.find("The next start"), std::string::npos);
  EXPECT_NE(second.find("111."), std::string::npos);
  EXPECT_EQ(headless(dir.path, "{screen}QN").find("Unsaved work"), std::string::npos);
}

// Table 5 edited, then a DATA file holding only table 1 read: table 5's edit is still
// unsaved, so Q asks to store it and a signal at that question keeps it.
TEST(Recovery, ReadingSomeTablesLeavesTheOthersUnsaved) {
  testing_support::TempDir dir;
  headless(dir.path, "17<Enter><Esc>FWone.dat<Enter>NONE<F10>QN");  // a DATA file of table 1
  ASSERT_TRUE(exists(dir.file("one.dat")));
  Running run(dir.path);
  run.settle();
  run.type("5");
  ASSERT_TRUE(run.wait_for("TABLE  5"));
  run.type("0.0005\r\x1b");
  run.type("FR");
  run.seen.clear();
  run.type("one.dat\rNONE\x1b[21~");  // F10 reads
  ASSERT_TRUE(run.wait_for("MAIN MENU"));
  run.seen.clear();
  run.type("Q");
  EXPECT_TRUE(run.wait_for("Do you wish to store the data now ?"));
  const pid_t pid = run.pid;
  EXPECT_EQ(run.end_by(SIGTERM), SIGTERM);
  ASSERT_TRUE(exists(dir.file(own_set(pid) + ".DAT")));
  const std::string again = headless(dir.path, "5{screen}<Esc>QN");
  EXPECT_NE(again.find("5.00000E-04"), std::string::npos);
}

// One file of a pair alone (the other lost or removed), of the fixed names older runs
// used, or both: the start reads what is there, names only that and renames it.
TEST(Recovery, OneFileOfAPairIsReadBackAlone) {
  struct Case {
    std::vector<std::string> present;
    std::string said;
    bool table_back;
  };
  const Case cases[] = {
      {{"MIRRECOV.DAT"}, "read back from MIRRECOV.DAT\n", true},
      {{"MIRRECOV.PAR"}, "read back from MIRRECOV.PAR\n", false},
      {{"MIRRECOV.DAT", "MIRRECOV.PAR"}, "read back from MIRRECOV.DAT and MIRRECOV.PAR\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    testing_support::TempDir dir;
    // A run whose keys run out leaves its work as a closed terminal does.
    headless(dir.path, "10.0005<Enter>");
    const std::vector<std::string> made = recovery_names(dir.path);
    ASSERT_EQ(made.size(), 2u);
    std::filesystem::rename(dir.file(made[0]), dir.file("MIRRECOV.DAT"));
    std::filesystem::rename(dir.file(made[1]), dir.file("MIRRECOV.PAR"));
    for (const char* name : {"MIRRECOV.DAT", "MIRRECOV.PAR"})
      if (std::find(c.present.begin(), c.present.end(), name) == c.present.end())
        std::filesystem::remove(dir.file(name));

    const std::string again = headless(dir.path, "{screen}1{screen}<Esc>QN");
    EXPECT_NE(again.find("Unsaved work of the last run " + c.said), std::string::npos);
    EXPECT_EQ(again.find("5.00000E-04") != std::string::npos, c.table_back);
    std::vector<std::string> renamed;
    for (const std::string& name : c.present) renamed.push_back(name + "~");
    EXPECT_EQ(recovery_names(dir.path), renamed);
  }
}

TEST(Recovery, NothingIsWrittenWithoutChanges) {
  testing_support::TempDir dir;
  Running run(dir.path);
  run.settle();
  run.type("M");  // the menu drawn again: nothing in the tables or the plot description changes
  EXPECT_EQ(run.end_by(SIGTERM), SIGTERM);
  EXPECT_EQ(recovery_names(dir.path), std::vector<std::string>{});
}

TEST(Recovery, CtrlCAtTheTerminalAsksToStore) {
  testing_support::TempDir dir;
  Running run(dir.path);
  run.settle();
  run.type("1");
  run.type("5\r");
  run.seen.clear();
  run.type("\x03");
  EXPECT_TRUE(run.wait_for("Do you wish to store the data now ?"));
  run.type("N");
  EXPECT_EQ(run.end_by(0), 0);  // it has ended by itself
}

// After a store, SIGTERM and SIGHUP still reach the program's own handler: the work changed
// since the store comes back from the recovery files, and the terminal leaves the
// alternate screen it was drawn in.
TEST(Recovery, TerminationAfterAStoreStillRecoversAndRestoresTheTerminal) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    testing_support::TempDir dir;
    std::string seen;
    {
      Running run(dir.path);
      run.settle();
      run.type("1");
      ASSERT_TRUE(run.wait_for("TABLE  1"));
      run.type("5\r");
      run.type("\x1b[21~");                           // F10: back to the menu
      run.type("FWa.dat\ra.plt\x1b[21~");             // stored as a.dat and a.plt
      ASSERT_TRUE(exists(dir.file("a.dat")));
      run.type("1");
      ASSERT_TRUE(run.wait_for("TABLE  1"));
      run.type("\x1b[B0.0005\r");                     // row 2: changed after the store
      run.seen.clear();
      EXPECT_EQ(run.end_by(sig), sig);
      run.settle();  // what it wrote last, still in the terminal
      seen = run.seen;
    }
    int recovery_files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
      if (e.path().filename().string().starts_with("MIRRECOV")) ++recovery_files;
    EXPECT_EQ(recovery_files, 2);
    EXPECT_NE(seen.find("\x1b[?1049l"), std::string::npos) << "the alternate screen is left";
    const std::string again = headless(dir.path, "{screen}1{screen}<Esc>QN");
    EXPECT_NE(again.find("5.00000E-04"), std::string::npos);
  }
}
