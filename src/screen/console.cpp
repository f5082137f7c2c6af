// Console lines at the cursor, console line input and the standard pause.
#include "platform/console.h"

#include <utility>

#include "platform/shell.h"
#include "screen/console_copy.h"
#include "screen/screen.h"

namespace screen {

namespace {

// The top of a stack of console copies: each constructor pushes itself and each destructor
// restores the one before it, so copies must end in reverse order of creation.
ConsoleCopy* g_copy = nullptr;

// A key wait's prompt: on the screen, not in the console copy.
void prompt_line(std::string_view text) {
  // The copy is detached only while the prompt is written, then put back, so the prompt reaches
  // the screen but not the copy.
  ConsoleCopy* copy = std::exchange(g_copy, nullptr);
  console_line(text);
  g_copy = copy;
}

}  // namespace

ConsoleCopy::ConsoleCopy() : previous_(g_copy) { g_copy = this; }
ConsoleCopy::~ConsoleCopy() { g_copy = previous_; }
ConsoleCopy* console_copy() { return g_copy; }

void ConsoleCopy::take(std::string_view text) {
  // Carriage returns are dropped, so the "\r\n" written by console_line leaves only '\n' between
  // lines.
  for (char c : text)
    if (c != '\r') text_ += c;
}

std::string ConsoleCopy::message() const {
  std::string joined;
  size_t start = 0;
  // The test is <= so the piece after the last newline is still visited. For example, "A\n  B  \n"
  // yields the lines "A", "  B  " and an empty one, and gives "A B".
  while (start <= text_.size()) {
    size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    std::string_view line = std::string_view(text_).substr(start, end - start);
    const size_t b = line.find_first_not_of(' ');
    if (b != std::string_view::npos) {
      if (!joined.empty()) joined += ' ';
      joined += line.substr(b, line.find_last_not_of(' ') - b + 1);
    }
    start = end + 1;
  }
  return joined;
}

void console_text(std::string_view text) {
  if (g_copy) g_copy->take(text);
  // teletype returns how many bell characters it met, and the front end beeps once for each.
  int bells = tk().video.teletype(text);
  for (int i = 0; i < bells; ++i) tk().frontend.beep();
}

void console_line(std::string_view text) {
  console_text(text);
  console_text("\r\n");
}

std::string console_read_line(size_t max_chars) {
  return platform::read_console_line(tk().video, tk().frontend, max_chars);
}

void PAUSE(std::string_view message) {
  if (!message.empty()) console_line(message);
  prompt_line("Pause - Please enter a blank line (to continue) or a DOS command.");
  std::string line = console_read_line(128);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
  if (line.size() >= 2) {
    tk().frontend.suspend();
    platform::run_command(line);
    tk().frontend.resume();
  }
}

void HITKEY() {
  prompt_line(" Hit any key...");
  GETKEY();
}

}  // namespace screen
