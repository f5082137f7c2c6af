// Single keys, yes/no answers and beeps.
#include "screen/screen.h"

namespace screen {

void GETKEY(uint8_t& CH) {
  platform::Key k = tk().frontend.wait_key();
  CH = k.ch != 0 ? k.ch : k.scan;
}

void ECHKEY(uint8_t& CH) {
  GETKEY(CH);
  platform::Video& v = tk().video;
  int r = v.cursor_row(), c = v.cursor_col();
  v.put(r, c, CH, v.get(r, c).attr);
}

void POLKEY(int32_t& IFLAG, uint8_t& CH) {
  auto k = tk().frontend.poll_key();
  IFLAG = k ? 1 : 0;
  if (k) CH = k->ch != 0 ? k->ch : k->scan;
}

void GETSCN(uint8_t& CH, uint8_t& ISCAN) {
  platform::Key k = tk().frontend.wait_key();
  CH = k.ch;
  ISCAN = k.ch != 0 ? 0 : k.scan;
}

namespace {
// One answer key: true when it was Y or N.
bool yes_no(uint8_t ch, char& ANS) {
  if (ch == 'Y' || ch == 'y') ANS = 'Y';
  else if (ch == 'N' || ch == 'n') ANS = 'N';
  else return false;
  return true;
}

void ask_again(char& ANS) {
  for (;;) {
    BEEP();
    console_line("");
    console_line(" ***** ERROR - must answer Y or N - please re-enter ==> ");
    uint8_t ch = 0;
    GETKEY(ch);
    if (yes_no(ch, ANS)) return;
  }
}
}  // namespace

void ASKYN(char& ANS) {
  uint8_t ch = 0;
  GETKEY(ch);
  if (!yes_no(ch, ANS)) ask_again(ANS);
}

void ASKYNE(char& ANS) {
  uint8_t ch = 0;
  ECHKEY(ch);
  if (!yes_no(ch, ANS)) ask_again(ANS);
}

void HITKEY() {
  console_line(" Hit any key...");
  uint8_t ch = 0;
  GETKEY(ch);
}

void BEEPKY(int16_t& KEY) {
  tk().frontend.beep();
  platform::Key k = tk().frontend.wait_key();
  KEY = k.ch;
}

void BEEP() { tk().frontend.beep(false); }
void SHORT_BEEP() { tk().frontend.beep(true); }

}  // namespace screen
