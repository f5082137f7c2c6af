/*
 * Reads one line key by key from the frontend, echoing each accepted character through the video
 * teletype and erasing with "\b \b"; Return or newline ends the line and is not part of the
 * result.
 */
#include "platform/console.h"

namespace platform {

std::string read_console_line(Video& video, Frontend& frontend, size_t max_chars) {
  std::string line;
  for (;;) {
    Key k = frontend.wait_key();
    if (k.ch == '\r' || k.ch == '\n') break;
    if (k.ch == 8) {
      if (!line.empty()) {
        line.pop_back();
        video.teletype("\b \b");
      }
      continue;
    }
    if (k.ch == 27) {  // Esc abandons what was typed so far, as DOS did
      while (!line.empty()) {
        line.pop_back();
        video.teletype("\b \b");
      }
      continue;
    }
    // Control codes and keys past max_chars only beep, so with max_chars 0 every printable key
    // beeps.
    if (k.ch < 32 || line.size() >= max_chars) {
      frontend.beep();
      continue;
    }
    line.push_back(static_cast<char>(k.ch));
    video.teletype(std::string_view(line).substr(line.size() - 1));
  }
  video.teletype("\r\n");
  return line;
}

}  // namespace platform
