// Single keys, yes/no answers and beeps.
#include "screen/screen.h"

namespace screen {

uint8_t GETKEY() {
  platform::Key k = tk().frontend.wait_key();
  return k.ch != 0 ? k.ch : k.scan;
}

uint8_t ECHKEY() {
  uint8_t ch = GETKEY();
  platform::Video& v = tk().video;
  int r = v.cursor_row(), c = v.cursor_col();
  v.put(r, c, ch, v.get(r, c).attr);
  return ch;
}

std::optional<uint8_t> POLKEY() {
  auto k = tk().frontend.poll_key();
  if (!k) return std::nullopt;
  return k->ch != 0 ? k->ch : k->scan;
}

platform::Key GETSCN() {
  platform::Key k = tk().frontend.wait_key();
  return {k.ch, static_cast<uint8_t>(k.ch != 0 ? 0 : k.scan)};
}

namespace {
// 'Y' or 'N' for an answer key, else 0.
char yes_no(uint8_t ch) {
  if (ch == 'Y' || ch == 'y') return 'Y';
  if (ch == 'N' || ch == 'n') return 'N';
  return 0;
}

// Asks again on a console line until the answer is Y or N, or Esc where `esc_leaves` (0).
char ask_again(bool esc_leaves) {
  for (;;) {
    BEEP();
    console_line("");
    console_line(" ***** ERROR - must answer Y or N - please re-enter ==> ");
    const uint8_t ch = GETKEY();
    if (esc_leaves && ch == exitkey::Esc) return 0;
    if (char ans = yes_no(ch)) return ans;
  }
}
}  // namespace

char ASKYN() {
  char ans = yes_no(GETKEY());
  return ans ? ans : ask_again(false);
}

char ASKYN_OR_ESC() {
  const uint8_t ch = GETKEY();
  if (ch == exitkey::Esc) return 0;
  char ans = yes_no(ch);
  return ans ? ans : ask_again(true);
}

char ASKYNE() {
  char ans = yes_no(ECHKEY());
  return ans ? ans : ask_again(false);
}

int16_t BEEPKY() {
  tk().frontend.beep();
  return tk().frontend.wait_key().ch;
}

void BEEP() { tk().frontend.beep(false); }
void SHORT_BEEP() { tk().frontend.beep(true); }

}  // namespace screen
