// Input lines (line ends, the end-of-file mark, the length limit, rewinding) and output
// files that replace their target only when committed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "data_fixture.h"

namespace {

using namespace std::chrono_literals;

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

std::vector<std::string> lines_of(data::InputLines& in) {
  std::vector<std::string> v;
  std::string line;
  while (in.next_line(line)) v.push_back(line);
  return v;
}

TEST(InputLines, LongLinesAcrossBlocks) {
  TempDir dir;
  std::string path = dir.file("long.dat");
  std::string long_line(200000, 'x');
  long_line[100000] = '\0';  // a stray NUL byte does not cut the line
  write_file(path, "first\r\n" + long_line + "\r\nlast");
  int error = -1;
  auto lines = data::InputLines::open_file(path, error);
  ASSERT_TRUE(lines);
  lines->set_limit(long_line.size(), false);
  std::string line;
  ASSERT_TRUE(lines->next_line(line));
  EXPECT_EQ(line, "first");
  ASSERT_TRUE(lines->next_line(line));
  EXPECT_EQ(line, long_line);
  ASSERT_TRUE(lines->next_line(line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(lines->next_line(line));
  EXPECT_EQ(lines->trouble(), data::InputLines::Trouble::None);
}

TEST(InputLines, LineEndsMarkAndRewind) {
  TempDir dir;
  write_file(dir.file("f"), "one\r\ntwo\nthree\r\n\r\nlast");
  int error = -1;
  auto in = data::InputLines::open_file(dir.file("f"), error);
  ASSERT_TRUE(in);
  EXPECT_EQ(lines_of(*in), (std::vector<std::string>{"one", "two", "three", "", "last"}));
  in->rewind();
  std::string first;
  ASSERT_TRUE(in->next_line(first));
  EXPECT_EQ(first, "one");

  data::InputLines marked("a\r\nb\x1a" "c\r\nd\r\n");
  EXPECT_EQ(lines_of(marked), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(marked.trouble(), data::InputLines::Trouble::None);
}

// The end-of-file mark ends the input wherever it stands: in a line, at the start of
// one, across the reader's 64 KB blocks. On a line cut to its limit, a mark past the
// part kept goes unseen and the lines after it are still read.
TEST(InputLines, EndOfFileMarkWhereverItStands) {
  // A first line that ends 5 bytes before the first block does: "ab\n" and a mark then
  // fill the block to its last byte.
  const std::string first(65536 - 5, 'x');
  const std::string shown(127, 'x');  // that line as read, cut to the limit
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"mid-line", "one\ntw\x1ao\nthree\n", {"one", "tw"}},
      {"line start", "one\n\x1atwo\n", {"one"}},
      {"before CR LF", "one\r\ntwo\x1a\r\nthree\r\n", {"one", "two"}},
      {"first block's last byte", first + "\nab\n\x1a" "after\n", {shown, "ab"}},
      {"second block's first byte", first + "\na\nb\n\x1a" "c\n", {shown, "a", "b"}},
      {"line across the blocks", first + "\nabcdefgh\x1aij\n", {shown, "abcdefgh"}},
      {"past a cut line's end", std::string(200, 'y') + "\x1a" "\nnext\nlast\x1a\nnever\n",
       {std::string(127, 'y'), "next", "last"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    data::InputLines text(c.text);
    text.set_limit(127, true);
    EXPECT_EQ(lines_of(text), c.lines) << c.what;
    text.rewind();
    EXPECT_EQ(lines_of(text), c.lines) << c.what << " (again)";
    write_file(dir.file("f"), c.text);
    int error = -1;
    auto file = data::InputLines::open_file(dir.file("f"), error);
    ASSERT_TRUE(file);
    file->set_limit(127, true);
    EXPECT_EQ(lines_of(*file), c.lines) << c.what << " (file)";
    file->rewind();
    EXPECT_EQ(lines_of(*file), c.lines) << c.what << " (file, again)";
  }
}

// Lines taken as views (where the reader's block holds them) are the lines next_line
// gives, with the same trouble at the end, alternating with next_line or not: CR LF
// ends, marks, lines at the limit and past it, cut or refused, across the 64 KB blocks.
TEST(InputLines, ViewsAreTheLinesNextLineGives) {
  const std::string across(65536 - 3, 'x');  // its line end and the next line cross the blocks
  const std::vector<std::string> texts = {
      "one\r\ntwo\n\nthree",
      "a\r\n\r\nb\x1a" "c\n",
      std::string(10, 'y') + "\r\n" + std::string(11, 'z') + "\r\n" + std::string(12, 'w') + "\n",
      "\r\r\n" + std::string(11, 'q') + "\r\r\nlast\r",
      across + "\r\nsecond\nthird\n",
      across + "\x1a\nafter\n",
  };
  for (const std::string& text : texts)
    for (const bool cut : {true, false})
      for (const int alternate : {0, 1}) {
        data::InputLines by_line(text), by_view(text);
        by_line.set_limit(11, cut);
        by_view.set_limit(11, cut);
        std::vector<std::string> want, got;
        std::string line;
        while (by_line.next_line(line)) want.push_back(line);
        for (int k = 0;; ++k) {
          std::string_view view;
          const bool more = alternate && k % 2 ? by_view.next_line(line) && (view = line, true) : by_view.next_view(view);
          if (!more) break;
          got.emplace_back(view);
        }
        EXPECT_EQ(got, want) << text.substr(0, 40) << " cut " << cut << " alternate " << alternate;
        EXPECT_EQ(by_view.trouble(), by_line.trouble()) << text.substr(0, 40);
      }
}

TEST(InputLines, LongLinesAreCutOrStopTheReading) {
  const std::string text = "short\n" + std::string(200, 'x') + "\r\nafter\n";
  data::InputLines cut(text);
  cut.set_limit(127, true);
  std::vector<std::string> got = lines_of(cut);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1], std::string(127, 'x'));
  EXPECT_EQ(got[2], "after");

  data::InputLines strict(text);
  strict.set_limit(150, false);
  EXPECT_EQ(lines_of(strict), (std::vector<std::string>{"short"}));
  EXPECT_EQ(strict.trouble(), data::InputLines::Trouble::LineTooLong);

  data::InputLines exact(std::string(150, 'y') + "\r\n");  // exactly the limit, CR LF ended
  exact.set_limit(150, false);
  EXPECT_EQ(lines_of(exact).size(), 1u);
  EXPECT_EQ(exact.trouble(), data::InputLines::Trouble::None);
}

TEST(InputLines, OnlyPlainFilesAreOpened) {
  TempDir dir;
  for (std::string path : {dir.path, std::string("/dev/zero"), dir.file("missing"), std::string()}) {
    int error = 0;
    EXPECT_FALSE(data::InputLines::open_file(path, error)) << path;
    EXPECT_NE(error, 0) << path;
  }
}

// A FIFO with no writer would hold a blocking open() for ever. Should the open wait, a
// watchdog opens the other end after a while, so the test fails instead of hanging.
TEST(InputLines, AFifoIsRefusedWithoutWaiting) {
  TempDir dir;
  const std::string fifo = dir.file("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::atomic<bool> opened{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 200 && !opened; ++i) std::this_thread::sleep_for(10ms);
    if (int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
  });
  const auto start = std::chrono::steady_clock::now();
  int error = 0;
  auto in = data::InputLines::open_file(fifo, error);
  const auto took = std::chrono::steady_clock::now() - start;
  opened = true;
  watchdog.join();
  EXPECT_FALSE(in);
  EXPECT_NE(error, 0);
  EXPECT_LT(took, 1s);
}

TEST(OutputFile, ReplacesTheTargetOnlyOnCommit) {
  TempDir dir;
  const std::string target = dir.file("t.dat");
  write_file(target, "old");
  int error = 0;
  {
    auto out = data::OutputFile::open(target, error);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->write("half a file"));
    EXPECT_EQ(read_file(target), "old");
  }  // dropped: the temporary goes, the old file stays
  EXPECT_EQ(read_file(target), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);

  auto out = data::OutputFile::open(target, error);
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->write("new\r\n"));
  EXPECT_EQ(out->commit(), 0);
  EXPECT_EQ(read_file(target), "new\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
}

TEST(OutputFile, TargetsThatCannotBeWritten) {
  TempDir dir;
  for (std::string path : {dir.path, dir.file("no/such/dir/x.dat"), std::string("/dev/null"), std::string()}) {
    int error = 0;
    EXPECT_FALSE(data::OutputFile::open(path, error)) << path;
    EXPECT_NE(error, 0) << path;
  }
}

TEST(FilePath, NameFieldsAsHostPaths) {
  EXPECT_EQ(data::file_path("  run1.dat    "), "run1.dat");
  EXPECT_EQ(data::file_path("C:\\DATA\\RUN1.DAT"), "/DATA/RUN1.DAT");
  EXPECT_EQ(data::file_path("B:RUN1.DAT"), "");
}

}  // namespace
