// The pieces of the directory listing around the search: completing a request,
// joining a request's path with a picked name, and the directory change dialogue.
#include <cctype>

#include "data/filsum.h"
#include "screen/screen.h"

namespace data {

// Pass 1 always returns true: "C: " becomes "C:*.*", and a blank request becomes the current
// drive's letter plus ":*.*" (drive 0 gives "A:*.*"). A colon followed by anything but a blank
// leaves the text as it was.
bool complete_request(util::Text<48>& request, bool first_pass) {
  std::string r = request.str();
  if (first_pass) {
    size_t colon = r.find(':');
    if (colon != std::string::npos && colon < 47) {
      if (r[colon + 1] == ' ') r.insert(colon + 1, "*.*");
    } else if (request.blank()) {
      int32_t drive = 0;
      platform::GETDRV(drive);
      r = std::string(1, static_cast<char>('A' + drive)) + ":*.*";
    }
    request = r;
    return true;
  }
  // Pass 2 takes the text up to the first blank as a directory, so "C:\DOCS" gives "C:\DOCS\*.*".
  size_t blank = r.find(' ');
  if (blank == std::string::npos || blank >= 47) return false;
  r.insert(blank, "\\*.*");
  request = r;
  return true;
}

bool APPEND(const util::Text<48>& REQUEST, std::string_view NAME, FileName& RESULT) {
  std::string_view req = REQUEST.view();
  // Keeps the drive and path up to the last ':', '\' or '/'. "C:\DOCS\*.*" with NAME "A.DAT" gives
  // "C:\DOCS\A.DAT", and a request with none of these gives NAME alone.
  size_t cut = req.find_last_of(":\\/");
  std::string result = cut == std::string_view::npos ? "" : std::string(req.substr(0, cut + 1));
  result += NAME;
  if (result.size() > FileName::size()) return false;
  RESULT = result;
  return true;
}

void CHANGE(int32_t R0, int32_t R1, int32_t C0, int32_t C1, util::Text<48>& DIR, int32_t& ISTAT,
            int32_t IFLD, int32_t IWIN) {
  const screen::Toolkit& t = screen::tk();
  if (t.init_marker != screen::kInitMarker || t.level < 3)
    throw screen::ProgramStop("IOINIT NOT CALLED OR IN CHANGE VER<3");
  (void)R1;
  // Centres the 48-character field between C0 and C1.
  const int32_t M = (C0 + C1) / 2, col = M - 24;
  screen::FILBOX(R0 + 7, R0 + 12, C0, C1, ' ', IWIN);
  screen::WRITS(R0 + 8, M - 21, IWIN, " Input new directory/RETURN - Esc to exit ");
  screen::WRITS(R0 + 10, M - 7, IWIN, " e.g.  C:\\123 ");
  screen::WRITS(R0 + 9, col, 48, IFLD, "");
  ISTAT = 0;
  // Only Return or Esc leave the field; Esc returns with ISTAT 0 and DIR unchanged.
  for (;;) {
    int32_t key = screen::EDFLD(R0 + 9, col, 48, IFLD, IFLD);
    if (key == screen::exitkey::Esc) return;
    if (key != screen::exitkey::Return) {
      screen::BEEP();
      continue;
    }
    std::string text = screen::READS(R0 + 9, col, 48);
    platform::SETDIR(text, ISTAT);
    // The drive switches to the letter before the colon even when SETDIR failed.
    if (size_t colon = text.find(':'); colon != std::string::npos && colon > 0 && colon < 47)
      platform::SETDRV(std::toupper(static_cast<unsigned char>(text[colon - 1])) - 'A');
    if (ISTAT == 0) break;
    screen::WRITS(R0 + 11, M - 13, IWIN, " ERROR - Please try again ");
    screen::BEEP();
  }
  int32_t st = 0;
  // DIR takes the directory now current, shown in 36 columns on the window's second row.
  platform::GETCD(DIR, st);
  screen::WRITS(R0 + 1, C0 + 10, 36, IWIN, DIR.view());
}

}  // namespace data
