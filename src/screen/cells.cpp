// Cells, rectangles, cursor, video mode and display detection.
#include <algorithm>

#include "screen/screen.h"

namespace screen {
namespace {
platform::Video& video() { return tk().video; }
void cursor_below(int32_t row) { video().set_cursor(std::clamp(row, 0, 24), 0); }
}  // namespace

// Writes as the display service does: a text that runs past column 79 continues on the
// next row; anything past the last cell of the screen is dropped.
void WRITS(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTR, std::string_view TEXT) {
  for (int32_t i = 0; i < NCH; ++i) {
    int32_t pos = IROW * platform::kCols + ICOL + i;
    if (pos < 0 || pos >= platform::kRows * platform::kCols) continue;
    char c = i < static_cast<int32_t>(TEXT.size()) ? TEXT[i] : ' ';
    video().put(pos / platform::kCols, pos % platform::kCols, static_cast<uint8_t>(c),
                static_cast<uint8_t>(IATTR));
  }
  cursor_below(IROW + 1);
}

void READS(int32_t IROW, int32_t ICOL, int32_t NCH, std::string& TEXT) {
  TEXT.assign(std::max(NCH, 0), ' ');
  for (int32_t i = 0; i < NCH; ++i) {
    int32_t pos = IROW * platform::kCols + ICOL + i;
    if (pos < 0 || pos >= platform::kRows * platform::kCols) continue;
    TEXT[i] = static_cast<char>(video().get(pos / platform::kCols, pos % platform::kCols).ch);
  }
  cursor_below(IROW + 1);
}

void GETCEL(int32_t IROW, int32_t ICOL, uint8_t& CH, uint8_t& IATTR) {
  platform::Cell c = video().get(IROW, ICOL);
  CH = c.ch;
  IATTR = c.attr;
}

void SETCUR(int32_t IROW, int32_t ICOL) { video().set_cursor(IROW, ICOL); }

void VMODE(uint8_t& MODE) { MODE = static_cast<uint8_t>(video().mode()); }

void GETADP(int32_t& IDEV) {
  const platform::Hardware& hw = tk().hardware;
  if (hw.display_combination == 7) {
    IDEV = 25;
  } else if (hw.display_combination == 8) {
    IDEV = 27;
  } else if (hw.ega_present) {
    IDEV = 22;
  } else if (hw.equipment_video == 1) {
    IDEV = 20;
  } else if (hw.equipment_video == 3) {
    IDEV = 25;
  } else {
    IDEV = 99;
  }
}

void CLS() {
  for (int r = 0; r < platform::kRows; ++r)
    for (int c = 0; c < platform::kCols; ++c) video().put(r, c, ' ', 7);
  video().set_cursor(0, 0);
}

void FILBOX(int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, uint8_t CH, int32_t IATTR) {
  IROW1 = std::min(IROW1, 24);
  IROW2 = std::min(IROW2, 24);
  ICOL1 = std::min(ICOL1, 79);
  ICOL2 = std::min(ICOL2, 79);
  if (IROW2 < IROW1) std::swap(IROW1, IROW2);
  if (ICOL2 < ICOL1) std::swap(ICOL1, ICOL2);
  for (int32_t r = IROW1; r <= IROW2; ++r)
    for (int32_t c = ICOL1; c <= ICOL2; ++c) video().put(r, c, CH, static_cast<uint8_t>(IATTR));
  cursor_below(IROW2 + 2);
}

void SAVBOX(int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, int32_t KIND, uint8_t* BUF) {
  IROW2 = std::min(IROW2, 23);
  ICOL2 = std::min(ICOL2, 79);
  size_t k = 0;
  for (int32_t r = IROW1; r <= IROW2; ++r) {
    for (int32_t c = ICOL1; c <= ICOL2 && k + 1 < static_cast<size_t>(kSaveAreaBytes); ++c) {
      if (KIND == 1) {
        video().put(r, c, BUF[k], BUF[k + 1]);
      } else {
        platform::Cell cell = video().get(r, c);
        BUF[k] = cell.ch;
        BUF[k + 1] = cell.attr;
      }
      k += 2;
    }
  }
  cursor_below(IROW2 + 1);
}

void SCROLL(int32_t IDIR, int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, int32_t IATTR) {
  video().scroll(IDIR == 0, IROW1, IROW2, ICOL1, ICOL2, static_cast<uint8_t>(IATTR));
}

}  // namespace screen
