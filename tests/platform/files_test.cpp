// Output files under interruption and in shared folders: a store killed part-way keeps
// the old file and leaves no temporary file behind, a store sweeps only its own file's
// temporaries that an earlier crash left, nothing planted under a temporary's name is
// written through, and another user's link in a shared folder is refused.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/files.h"
#include "support/test_support.h"

namespace {

using platform::OutputFile;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// A child that starts storing `target` (a megabyte written, not committed), says so
// through a pipe and waits to be killed with `sig`; gives how it ended.
int kill_a_store(const std::string& target, OutputFile::Temp temp, int sig) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    const rlimit no_core{0, 0};  // an abort's core file would be one more file in the folder
    setrlimit(RLIMIT_CORE, &no_core);
    // The program's termination path (here that of a program with no handlers of its
    // own) removes the temporaries; SIGKILL cannot be caught.
    platform::remove_output_temporaries_on_signals();
    int error = 0;
    auto out = OutputFile::open(target, error, temp);
    bool ok = out && out->write(std::string(1 << 20, 'x'));
    char c = ok ? '1' : '0';
    (void)!::write(ready[1], &c, 1);
    for (;;) pause();
  }
  close(ready[1]);
  char c = 0;
  const bool started = read(ready[0], &c, 1) == 1 && c == '1';
  close(ready[0]);
  kill(child, sig);
  int status = 0;
  waitpid(child, &status, 0);
  return started && WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST(OutputFile, AStoreKilledPartWayKeepsTheOldFileAndNoTemporary) {
  struct Case {
    int sig;
    OutputFile::Temp temp;
  } cases[] = {{SIGKILL, OutputFile::Temp::Unnamed}, {SIGTERM, OutputFile::Temp::Unnamed},
               {SIGTERM, OutputFile::Temp::Named},   {SIGHUP, OutputFile::Temp::Named},
               // an abort or a crash of the program in the middle of a write
               {SIGABRT, OutputFile::Temp::Named},   {SIGSEGV, OutputFile::Temp::Named},
               {SIGBUS, OutputFile::Temp::Named}};
  for (const Case& c : cases) {
    TempDir dir;
    write_file(dir.file("out.dat"), "old");
    EXPECT_EQ(kill_a_store(dir.file("out.dat"), c.temp, c.sig), c.sig) << c.sig;
    EXPECT_EQ(names_in(dir.path), std::set<std::string>{"out.dat"}) << c.sig;
    EXPECT_EQ(read_file(dir.file("out.dat")), "old");
  }
}

// A sanitizer halts the program without a signal, in the middle of a write as anywhere:
// the named temporary goes all the same, and the old file stays.
TEST(OutputFile, AStoreHaltedByASanitizerKeepsTheOldFileAndNoTemporary) {
  for (const char* fault : {"address", "undefined"}) {
    SCOPED_TRACE(fault);
    TempDir dir, elsewhere;
    write_file(dir.file("out.dat"), "old");
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1 '" MIRADOX_HALTING_STORE
                                "' '" + dir.file("out.dat") + "' " + fault + " 2>'" + elsewhere.file("report") + "'";
    const int status = std::system(command.c_str());
    const std::string report = read_file(elsewhere.file("report"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 2) << status;
    EXPECT_NE(report.find(std::string(fault) == "address" ? "AddressSanitizer" : "runtime error"), std::string::npos)
        << report;
    EXPECT_EQ(names_in(dir.path), std::set<std::string>{"out.dat"});
    EXPECT_EQ(read_file(dir.file("out.dat")), "old");
  }
}

// SIGKILL cannot be caught: a named temporary file stays until the next store of the same
// file, which removes it. Only files of that name, carrying the program's mark, of a
// process that has ended go: another file's temporary, a live process's, a file of the
// right name the program never made (no mark) and names of other shapes stay.
TEST(OutputFile, StoringSweepsItsOwnTemporariesOfEndedProcesses) {
  TempDir dir;
  ASSERT_EQ(kill_a_store(dir.file("big.dat"), OutputFile::Temp::Named, SIGKILL), SIGKILL);
  ASSERT_EQ(names_in(dir.path).size(), 1u);
  const std::string left = *names_in(dir.path).begin();
  char mark[32] = {};
  if (getxattr(dir.file(left).c_str(), "user.miradox", mark, sizeof mark) < 0) {
    if (testing_support::running_in_ci()) FAIL() << "no extended attributes in " << dir.path;
    GTEST_SKIP() << "NOTE: the file system of " << dir.path << " keeps no extended attributes";
  }
  const std::string live = "big.dat.mx~" + std::to_string(getpid()) + "-0";
  const std::set<std::string> others = {live, "thesis.tex.mx~3999998-7", "big.dat.mx~3999998-7",
                                        "notes.mx~", "big.dat.mx~12-", "big.dat.mx~x-1",
                                        "big.dat.mx~1-2-3", ".mx~1-0", "keep.dat", "xbig.dat.mx~3999998-7"};
  for (const std::string& name : others) write_file(dir.file(name), "");
  // A stale temporary of another file, marked as the program's own, stays too.
  ASSERT_EQ(kill_a_store(dir.file("other.dat"), OutputFile::Temp::Named, SIGKILL), SIGKILL);
  std::set<std::string> expected = others;
  for (const std::string& name : names_in(dir.path))
    if (name.starts_with("other.dat.mx~")) expected.insert(name);

  int error = 0;
  auto out = OutputFile::open(dir.file("big.dat"), error);
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->write("new"));
  EXPECT_EQ(out->commit(), 0);
  expected.insert("big.dat");
  EXPECT_EQ(names_in(dir.path), expected);
  EXPECT_EQ(platform::sweep_stale_temporaries(dir.file("thesis.tex")), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.file("thesis.tex.mx~3999998-7")));
}

// The safe-output code installs no signal handlers of its own: the program's handler (the
// one that writes the recovery files and restores the terminal) stays the one that runs.
TEST(OutputFile, StoresLeaveTheSignalHandlersAlone) {
  struct sigaction before[2], after[2];
  const int signals[2] = {SIGTERM, SIGHUP};
  for (int i = 0; i < 2; ++i) sigaction(signals[i], nullptr, &before[i]);
  for (OutputFile::Temp temp : {OutputFile::Temp::Unnamed, OutputFile::Temp::Named}) {
    TempDir dir;
    int error = 0;
    auto out = OutputFile::open(dir.file("a.dat"), error, temp);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->write("x"));
    EXPECT_EQ(out->commit(), 0);
  }
  for (int i = 0; i < 2; ++i) {
    sigaction(signals[i], nullptr, &after[i]);
    EXPECT_EQ(after[i].sa_handler, before[i].sa_handler) << signals[i];
  }
}

// Links planted under every name a temporary of this process could take point at the
// user's own file: the store never writes through them, and they stay as they were.
TEST(OutputFile, LinksPlantedAtTemporaryNamesAreNotWrittenThrough) {
  for (OutputFile::Temp temp : {OutputFile::Temp::Unnamed, OutputFile::Temp::Named}) {
    TempDir dir;
    write_file(dir.file("victim"), "precious");
    const std::string target = dir.file("out.svg");
    for (int n = 0; n < 5; ++n)
      std::filesystem::create_symlink(dir.file("victim"),
                                      target + ".mx~" + std::to_string(getpid()) + "-" + std::to_string(n));
    int error = 0;
    auto out = OutputFile::open(target, error, temp);
    ASSERT_TRUE(out) << error;
    EXPECT_TRUE(out->write("figure"));
    EXPECT_EQ(out->commit(), 0);
    EXPECT_EQ(read_file(dir.file("victim")), "precious");
    EXPECT_EQ(read_file(target), "figure");
    EXPECT_EQ(names_in(dir.path).size(), 7u);  // victim, the five links, out.svg
  }
}

// A file that cannot be replaced is refused before anything is written, with the reason
// in words (a read-only file even where the user could override its mode, as root can).
TEST(OutputFile, TargetsRefusedWithTheirReason) {
  TempDir dir;
  write_file(dir.file("ro.dat"), "read-only");
  chmod(dir.file("ro.dat").c_str(), 0444);
  std::filesystem::create_directory(dir.file("sub"));
  struct Case {
    std::string path;
    std::string reason;
  } cases[] = {{dir.file("sub"), "Is a directory"},
               {dir.file("ro.dat"), "Permission denied"},
               {dir.file("none/x.dat"), "No such file or directory"}};
  for (const Case& c : cases) {
    int error = 0;
    EXPECT_FALSE(OutputFile::open(c.path, error)) << c.path;
    EXPECT_EQ(platform::output_error_text(error), c.reason) << c.path;
  }
  EXPECT_EQ(read_file(dir.file("ro.dat")), "read-only");
  EXPECT_EQ(names_in(dir.path), (std::set<std::string>{"ro.dat", "sub"}));
}

// A symbolic link is written through to the file it names (which keeps its mode, the link
// staying a link) only where nobody else could have planted it: the user's own link, or a
// folder closed to others. Another user's link in a folder anyone may write to is refused.
TEST(OutputFile, LinksInSharedFoldersAreFollowedOnlyWhenSafe) {
  int other = -1;
  REQUIRE_SECOND_USER(other);
  TempDir dir;
  const std::string shared = testing_support::shared_folder(dir);
  std::filesystem::create_directory(dir.file("private"));
  chmod(dir.file("private").c_str(), 0755);
  struct Case {
    std::string folder;
    bool others_link;
    bool followed;
  } cases[] = {{shared, false, true}, {shared, true, false},
               {dir.file("private"), false, true}, {dir.file("private"), true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + (c.others_link ? " other's link" : " own link"));
    const std::string real = dir.file("real.dat"), link = c.folder + "/out.dat";
    write_file(real, "mine");
    chmod(real.c_str(), 0600);
    std::filesystem::remove(link);
    std::filesystem::create_symlink(real, link);
    if (c.others_link) {
      ASSERT_EQ(lchown(link.c_str(), static_cast<uid_t>(other), static_cast<gid_t>(-1)), 0);
    }
    int error = 0;
    auto out = OutputFile::open(link, error);
    EXPECT_EQ(static_cast<bool>(out), c.followed);
    if (out) {
      EXPECT_TRUE(out->write("new"));
      EXPECT_EQ(out->commit(), 0);
    } else {
      EXPECT_EQ(error, platform::kForeignLink);
      EXPECT_NE(platform::output_error_text(error).find("link"), std::string::npos);
    }
    EXPECT_EQ(read_file(real), c.followed ? "new" : "mine");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::status(real).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0600));
  }
}

// Unnamed or named, the file appears under the target's name only whole, keeps the old
// file's permissions and goes through the block buffer intact.
TEST(OutputFile, CommitPutsEveryByteInPlace) {
  for (OutputFile::Temp temp : {OutputFile::Temp::Unnamed, OutputFile::Temp::Named}) {
    TempDir dir;
    const std::string target = dir.file("t.dat");
    write_file(target, "old");
    std::filesystem::permissions(target, std::filesystem::perms(0640));
    std::string expected;
    int error = 0;
    auto out = OutputFile::open(target, error, temp);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->temp_name().empty(), temp == OutputFile::Temp::Unnamed);
    // Pieces that straddle the block size, the last one ending exactly on a block.
    for (size_t n : {size_t{1}, OutputFile::kBlock - 2, size_t{1},
                     OutputFile::kBlock + 7, OutputFile::kBlock - 7}) {
      std::string piece(n, static_cast<char>('a' + expected.size() % 26));
      expected += piece;
      EXPECT_TRUE(out->write(piece));
    }
    EXPECT_EQ(read_file(target), "old");
    EXPECT_EQ(out->commit(), 0);
    EXPECT_EQ(out->commit(), 0);  // once is enough; again changes nothing
    EXPECT_EQ(read_file(target), expected);
    EXPECT_EQ(names_in(dir.path), std::set<std::string>{"t.dat"});
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0640));
  }
}

}  // namespace
