// Console lines at the cursor, console line input and the standard pause.
#include "platform/console.h"

#include "platform/shell.h"
#include "screen/screen.h"

namespace screen {

void console_text(std::string_view text) {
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
  console_line("Pause - Please enter a blank line (to continue) or a DOS command.");
  std::string line = console_read_line(128);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
  if (line.size() >= 2) {
    tk().frontend.suspend();
    platform::run_command(line);
    tk().frontend.resume();
  }
}

}  // namespace screen
