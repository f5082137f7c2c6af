// Shared helpers for the unit tests: a fresh display and toolkit driven by a key script.
#pragma once
#include <memory>
#include <sstream>
#include <string>

#include "platform/script_frontend.h"
#include "platform/video.h"

namespace testing_support {

// A display model plus a script frontend over it; out-of-keys throws ScriptExhausted.
struct ScriptedDisplay {
  explicit ScriptedDisplay(std::string_view keys, int text_mode = platform::kModeColourText)
      : video(text_mode), frontend(video, keys, out) {}
  platform::Video video;
  std::ostringstream out;
  platform::ScriptFrontend frontend;
  // The text of row `row` (80 characters, code page 437 bytes).
  std::string row(int r) const;
};

// A fresh empty temporary directory, removed at destruction.
struct TempDir {
  TempDir();
  ~TempDir();
  std::string path;
  std::string file(const std::string& name) const { return path + "/" + name; }
};

// A pseudo-terminal pair standing in for a serial plotter: `slave` is the path the program
// opens as its port; received() drains what arrived at the plotter's (master) end.
struct Pty {
  Pty();
  ~Pty() { close_master(); }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
  void close_master();
  std::string received();
  // Fills the line from the port's side until it takes nothing more, as when the plotter
  // has stopped reading; returns how many filler bytes went in.
  size_t fill();
  int master = -1;
  std::string slave;
};

// True under continuous integration (CI=true): there a missing outside reader or data
// folder fails the test that needs it instead of skipping it.
bool running_in_ci();

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& content);

// A second user for the tests of shared folders ("miradox-other", made with useradd when
// the tests run as root): its user id, or -1 with the reason in `why` where there cannot
// be one (not root, no useradd).
int second_user(std::string& why);
// Skips the test with a visible note when there is no second user, except under CI, where
// that is a failure. Sets `uid`.
#define REQUIRE_SECOND_USER(uid)                                                      \
  do {                                                                                \
    std::string why_;                                                                 \
    (uid) = testing_support::second_user(why_);                                       \
    if ((uid) < 0 && testing_support::running_in_ci()) FAIL() << "no second user: " << why_; \
    if ((uid) < 0) GTEST_SKIP() << "NOTE: no second user (" << why_ << "); shared-folder case not run"; \
  } while (0)

// A folder anyone may write to, with the sticky bit (as /tmp): `dir`/shared.
std::string shared_folder(const TempDir& dir);

}  // namespace testing_support
