// The last-resort catch of the interactive program: an exception that nothing expected
// escapes a command (here the table editor's wait for a key, made to throw by a library
// the test loads into the program; the program itself has no way to throw on request).
// The unsaved work is written to the recovery files, the terminal is given back (the
// alternate screen left) before anything is said, standard error names the fault and the
// files, the program ends with status 1, and the next start reads the work back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/terminal_program.h"
#include "support/test_support.h"

namespace {

using testing_support::Running;

constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";

}  // namespace

TEST(LastResort, AnUnexpectedExceptionKeepsTheWorkAndGivesTheTerminalBack) {
  struct Case {
    const char* kind;  // what the key wait throws
    std::string said;
  } cases[] = {{"logic", "miradox: internal error: injected fault"}, {"other", "miradox: internal error\r"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    testing_support::TempDir dir;
    pid_t pid = 0;
    std::string seen;
    {
      Running run(dir.path, {{"LD_PRELOAD", MIRADOX_THROWING_KEY_WAIT}, {"MIRADOX_FAULT_FILE", dir.file("fault")}});
      run.settle();
      run.type("1");
      ASSERT_TRUE(run.wait_for("TABLE  1"));
      run.type("0.0005\r");
      testing_support::write_file(dir.file("fault"), c.kind);
      run.send("7");  // typed into the next cell; the wait for the key after it throws
      pid = run.pid;
      EXPECT_EQ(run.end_by(0), 0);
      EXPECT_EQ(run.exit_status(), 1);
      run.drain();
      seen = run.seen;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("fault"))) << "the fault was never thrown";
    const std::string set = "MIRRECOV-" + std::to_string(pid);
    EXPECT_EQ(testing_support::recovery_names(dir.path), (std::vector<std::string>{set + ".DAT", set + ".PAR"}));
    const size_t restored = seen.rfind(kLeaveAlternateScreen);
    ASSERT_NE(restored, std::string::npos) << "the alternate screen is not left";
    const size_t said = seen.find(c.said, restored);
    EXPECT_NE(said, std::string::npos) << seen.substr(restored);
    const std::string kept = "miradox: unsaved work kept in " + dir.file(set) + ".DAT and " + set + ".PAR";
    EXPECT_NE(seen.find(kept, said), std::string::npos) << seen.substr(said);
    const std::string again = testing_support::headless(dir.path, "{screen}1{screen}<Esc>QN");
    EXPECT_NE(again.find("Unsaved work of the last run read back from " + set + ".DAT and .PAR"), std::string::npos);
    EXPECT_NE(again.find("5.00000E-04"), std::string::npos);
  }
}
