// Values typed into the table editor of a program in a real (pseudo-)terminal, the DATA
// file stored half-way, and the program ended at a random moment by SIGTERM, SIGHUP or
// SIGINT (which reaches the store question; the terminal is then closed): the next start
// has every value the program took, before the store and after it alike, from the
// recovery files it reads back or, where nothing was left unsaved, from the stored file.
//
// Which values the program took is measured, not guessed: the kernel counts the bytes a
// process reads (/proc/PID/io), and from the table editor on the program reads nothing
// but its keys (a store only writes), one read each. It reads a key only to act on it and
// notices a signal only when it next waits for a key, so a value whose Enter it had read
// when the signal was sent is in the tables. (The terminal's own count of bytes waiting,
// FIONREAD, would not do: typed bytes reach it some time after they are written.) The
// values typed after it, their Enter not yet read, may be missing, but never in part: a
// cell holds only a value whose Enter the program took, so it holds the whole value or
// nothing (0, or no row), never another number; one whose Enter was never typed is not
// there at all (the text in the cell being edited is no value yet).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/terminal_program.h"
#include "support/test_support.h"

namespace {

using testing_support::headless;
using testing_support::Running;

constexpr const char* kF10 = "\x1b[21~";
constexpr const char* kDown = "\x1b[B";

// The keys of one round, each a whole key (an escape sequence is one), and where each
// typed value's Enter ends in the bytes typed.
struct Keys {
  std::vector<std::string> keys;
  struct Value {
    int row;
    std::string text;
    size_t enter_end;  // bytes typed up to and including its Enter
  };
  std::vector<Value> values;
  size_t store_key = 0;  // the index of the F10 that stores the DATA file
  size_t bytes = 0;

  void add(const std::string& key) {
    keys.push_back(key);
    bytes += key.size();
  }
  void add_value(int row, const std::string& text) {
    for (char c : text) add(std::string(1, c));
    add("\r");
    values.push_back({row, text, bytes});
  }
};

// A value as typed: up to four digits before the point and two after, never 0, so that
// the editor shows it whole and an empty cell cannot be taken for it.
std::string random_value(std::mt19937& rng) {
  const int hundredths = std::uniform_int_distribution<int>(1, 999999)(rng);
  const bool negative = std::uniform_int_distribution<int>(0, 3)(rng) == 0;
  char text[32];
  std::snprintf(text, sizeof text, "%s%d.%02d", negative ? "-" : "", hundredths / 100, hundredths % 100);
  return text;
}

// Table 1 (open when they start): `before` values down column 1, the editor left and the
// DATA file stored as a.dat, the table opened again and `after` values below them.
Keys round_keys(std::mt19937& rng, int before, int after) {
  Keys k;
  int row = 1;
  for (int i = 0; i < before; ++i) k.add_value(row++, random_value(rng));
  k.add(kF10);
  k.add("F");
  k.add("W");
  for (char c : std::string("a.dat")) k.add(std::string(1, c));
  k.store_key = k.keys.size();
  k.add(kF10);
  k.add("1");
  for (int i = 1; i < row; ++i) k.add(kDown);
  for (int i = 0; i < after; ++i) k.add_value(row++, random_value(rng));
  return k;
}

// Column 1 of the rows of table 1 on the last screen of `screens` that shows it: the
// number in each row's cell, 0 for a row without one.
std::vector<double> column_1(const std::string& screens) {
  const size_t table = screens.rfind("TABLE  1");
  std::vector<double> cells;
  if (table == std::string::npos) return cells;
  size_t line = screens.find('\n', table) + 1;
  line = screens.find('\n', line) + 1;  // the blank row
  line = screens.find('\n', line) + 1;  // the column headings
  for (int r = 0; r < 20; ++r) {
    const size_t end = screens.find('\n', line);
    const std::string text = screens.substr(line, end - line);
    // "│" is three bytes; the cell is the 13 characters after it.
    const std::string cell = text.size() > 3 ? text.substr(3, 13) : "";
    cells.push_back(std::strtod(cell.c_str(), nullptr));
    line = end + 1;
  }
  return cells;
}

bool close_to(double shown, const std::string& typed) {
  const double value = std::strtod(typed.c_str(), nullptr);
  return std::fabs(shown - value) <= 1e-6 * std::fabs(value);
}

// Waits until the program has read `bytes` since `start`, as a user who pauses lets it.
bool read_everything(Running& run, long long start, size_t bytes) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end) {
    run.drain();
    if (run.bytes_read() - start >= static_cast<long long>(bytes)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Ends a program that took SIGINT: it quits by itself when nothing is unsaved; otherwise
// it asks whether to store, and the user closes the terminal instead of answering.
int end_after_interrupt(Running& run) {
  for (int i = 0; i < 400; ++i) {
    int status = 0;
    if (waitpid(run.pid, &status, WNOHANG) == run.pid) {
      run.pid = -1;
      run.status = status;
      return 0;
    }
    run.drain();
    if (run.seen.find("Do you wish to store the data now ?") != std::string::npos) {
      run.hang_up();
      return run.end_by(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

struct Round {
  int sig;
  bool after_store;  // the signal comes after the F10 that stores a.dat
};

void run_round(const Round& round, std::mt19937& rng) {
  testing_support::TempDir dir;
  const Keys k = round_keys(rng, 6, 6);
  const size_t first = round.after_store ? k.store_key + 1 : 0;
  const size_t last = round.after_store ? k.keys.size() : k.store_key;
  const size_t cut = std::uniform_int_distribution<size_t>(first, last)(rng);
  // The last keys before it typed in a burst, and the signal at once or a little later:
  // it may come while the program is still busy with them, or has not read them yet.
  const size_t burst = std::uniform_int_distribution<size_t>(0, 6)(rng);
  const int pause_ms = std::max(0, std::uniform_int_distribution<int>(-15, 30)(rng));
  SCOPED_TRACE("signal " + std::to_string(round.sig) + " after key " + std::to_string(cut) + " of " +
               std::to_string(k.keys.size()) + ", the last " + std::to_string(burst) + " in a burst, " +
               std::to_string(pause_ms) + " ms later");

  size_t typed = 0;
  size_t taken = 0;  // the bytes typed that the program had read when the signal was sent
  pid_t pid = 0;
  int ended = -1;
  {
    Running run(dir.path);
    ASSERT_TRUE(run.wait_for("MAIN MENU"));
    run.type("1");
    ASSERT_TRUE(run.wait_for("TABLE  1"));
    run.drain();
    const long long start = run.bytes_read();
    ASSERT_GE(start, 0);
    for (size_t i = 0; i < cut; ++i) {
      run.send(k.keys[i]);
      typed += k.keys[i].size();
      if (i + burst >= cut) continue;
      run.drain();
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
    }
    // A pending interrupt would hand the keys still unread to the store question.
    if (round.sig == SIGINT) {
      ASSERT_TRUE(read_everything(run, start, typed));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
    taken = static_cast<size_t>(run.bytes_read() - start);
    ASSERT_LE(taken, typed) << "the program read something besides its keys";
    pid = run.pid;
    if (round.sig == SIGINT) {
      kill(run.pid, SIGINT);
      ended = end_after_interrupt(run);
      EXPECT_TRUE(ended == 0 ? run.exit_status() == 0 : ended == SIGHUP) << ended;
    } else {
      ended = run.end_by(round.sig);
      EXPECT_EQ(ended, round.sig);
    }
  }

  // Nothing is left but the stored file, the recovery files and, after a quit, MIRSET:
  // no temporary of a store the signal met.
  const std::string set = "MIRRECOV-" + std::to_string(pid);
  const std::set<std::string> allowed = {"a.dat", set + ".DAT", set + ".PAR", "MIRSET"};
  std::set<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.path)) left.insert(e.path().filename().string());
  for (const std::string& name : left) EXPECT_TRUE(allowed.count(name)) << "left " << name;

  std::string screens;
  if (left.count(set + ".DAT")) {
    screens = headless(dir.path, "{screen}1{screen}<Esc>QN");
    EXPECT_NE(screens.find("Unsaved work of the last run read back from " + set + ".DAT"), std::string::npos);
  } else if (left.count("a.dat")) {  // nothing unsaved: the stored file has it all
    screens = headless(dir.path, "FRa.dat<F10>1{screen}<Esc>QN");
  } else {
    screens = headless(dir.path, "1{screen}<Esc>QN");
  }
  const std::vector<double> cells = column_1(screens);
  ASSERT_EQ(cells.size(), 20u) << screens;
  for (const Keys::Value& v : k.values) {
    const double shown = cells[static_cast<size_t>(v.row - 1)];
    SCOPED_TRACE("row " + std::to_string(v.row) + " typed " + v.text);
    if (v.enter_end <= taken) EXPECT_TRUE(close_to(shown, v.text)) << shown;                   // entered
    else if (v.enter_end <= typed) EXPECT_TRUE(shown == 0.0 || close_to(shown, v.text)) << shown;  // not yet read
    else EXPECT_EQ(shown, 0.0);                                                                    // never entered
  }
}

}  // namespace

// Each signal before the store and after it, at a moment drawn from a seeded source
// (MIRADOX_TEST_SEED replays another).
TEST(KillRecovery, EveryValueTakenBeforeTheSignalComesBack) {
  const char* given = std::getenv("MIRADOX_TEST_SEED");
  const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : 20240611u;
  SCOPED_TRACE("MIRADOX_TEST_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);
  for (int sig : {SIGTERM, SIGHUP, SIGINT})
    for (bool after_store : {false, true}) run_round({sig, after_store}, rng);
}
