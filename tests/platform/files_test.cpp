// Output files under interruption: a store killed part-way keeps the old file and leaves
// no temporary file behind, and a store sweeps those an earlier crash left.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sys/wait.h>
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
               {SIGTERM, OutputFile::Temp::Named},   {SIGHUP, OutputFile::Temp::Named}};
  for (const Case& c : cases) {
    TempDir dir;
    write_file(dir.file("out.dat"), "old");
    EXPECT_EQ(kill_a_store(dir.file("out.dat"), c.temp, c.sig), c.sig) << c.sig;
    EXPECT_EQ(names_in(dir.path), std::set<std::string>{"out.dat"}) << c.sig;
    EXPECT_EQ(read_file(dir.file("out.dat")), "old");
  }
}

// SIGKILL cannot be caught: a named temporary file stays until the next store into its
// directory, which removes it (and only it: files of live processes and other names stay).
TEST(OutputFile, StoringSweepsTemporariesOfEndedProcesses) {
  TempDir dir;
  ASSERT_EQ(kill_a_store(dir.file("big.dat"), OutputFile::Temp::Named, SIGKILL), SIGKILL);
  ASSERT_EQ(names_in(dir.path).size(), 1u);
  const std::string live = "mine.dat.mx~" + std::to_string(getpid()) + "-0";
  const std::set<std::string> others = {live, "notes.mx~", "a.mx~12-", "b.mx~x-1", "c.mx~1-2-3",
                                        ".mx~1-0", "keep.dat"};
  for (const std::string& name : others) write_file(dir.file(name), "");

  int error = 0;
  auto out = OutputFile::open(dir.file("new.dat"), error);
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->write("new"));
  EXPECT_EQ(out->commit(), 0);
  std::set<std::string> expected = others;
  expected.insert("new.dat");
  EXPECT_EQ(names_in(dir.path), expected);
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
