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

}  // namespace testing_support
