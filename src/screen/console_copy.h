// A copy of the console output for a program that shows no screen.
#pragma once
#include <string>
#include <string_view>

namespace screen {

// While one is alive, the console output also goes to it, line by line from the last
// screen clear, without the prompts of the key waits (HITKEY, PAUSE): the command line,
// which shows no screen, reads from it what the program said before it stopped.
class ConsoleCopy {
 public:
  ConsoleCopy();
  ~ConsoleCopy();
  ConsoleCopy(const ConsoleCopy&) = delete;
  ConsoleCopy& operator=(const ConsoleCopy&) = delete;
  // The lines since the last clear that hold anything, trimmed and joined by a blank.
  std::string message() const;
  void take(std::string_view text);
  void clear() { text_.clear(); }

 private:
  std::string text_;
  ConsoleCopy* previous_ = nullptr;
};
// The console copy in force, if any.
ConsoleCopy* console_copy();

}  // namespace screen
