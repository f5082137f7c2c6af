// Cells, rectangles, cursor, video mode and display detection.
#include <algorithm>

#include "screen/console_copy.h"
#include "screen/screen.h"

namespace screen {
namespace {
platform::Video& video() { return tk().video; }
void cursor_below(int32_t row) { video().set_cursor(std::clamp(row, 0, 24), 0); }
}  // namespace

// Writes as the display service does: a text that runs past column 79 continues on the
// next row; anything past the last cell of the screen is dropped.
void WRITS(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTR, std::string_view TEXT) {
  // Each cell goes by its position counted from the screen's top-left cell, so with ICOL 78 and
  // NCH 4 the cells are (IROW,78), (IROW,79), (IROW+1,0) and (IROW+1,1).
  for (int32_t i = 0; i < NCH; ++i) {
    int32_t pos = IROW * platform::kCols + ICOL + i;
    if (pos < 0 || pos >= platform::kRows * platform::kCols) continue;
    // When TEXT is shorter than NCH, the remaining cells are filled with blanks.
    char c = i < static_cast<int32_t>(TEXT.size()) ? TEXT[i] : ' ';
    video().put(pos / platform::kCols, pos % platform::kCols, static_cast<uint8_t>(c),
                static_cast<uint8_t>(IATTR));
  }
  // cursor_below clamps the row to 0..24 and puts the cursor in column 0, so a write on the last
  // row leaves the cursor on row 24.
  cursor_below(IROW + 1);
}

std::string READS(int32_t IROW, int32_t ICOL, int32_t NCH) {
  std::string TEXT;
  // A zero or negative NCH gives an empty string; cells past the end of the screen stay blank in
  // the result.
  TEXT.assign(std::max(NCH, 0), ' ');
  for (int32_t i = 0; i < NCH; ++i) {
    int32_t pos = IROW * platform::kCols + ICOL + i;
    if (pos < 0 || pos >= platform::kRows * platform::kCols) continue;
    TEXT[i] = static_cast<char>(video().get(pos / platform::kCols, pos % platform::kCols).ch);
  }
  cursor_below(IROW + 1);
  return TEXT;
}

platform::Cell GETCEL(int32_t IROW, int32_t ICOL) { return video().get(IROW, ICOL); }

void SETCUR(int32_t IROW, int32_t ICOL) { video().set_cursor(IROW, ICOL); }

uint8_t VMODE() { return static_cast<uint8_t>(video().mode()); }

int32_t GETADP() {
  const platform::Hardware& hw = tk().hardware;
  // The display-combination values are tested first, so they override the EGA flag and the
  // equipment setting; 99 is returned when nothing matches.
  if (hw.display_combination == 7) return 25;
  if (hw.display_combination == 8) return 27;
  if (hw.ega_present) return 22;
  if (hw.equipment_video == 1) return 20;
  if (hw.equipment_video == 3) return 25;
  return 99;
}

void CLS() {
  // The console copy is cleared as well, so its message() holds only lines written since this
  // clear.
  if (ConsoleCopy* copy = console_copy()) copy->clear();
  for (int r = 0; r < platform::kRows; ++r)
    for (int c = 0; c < platform::kCols; ++c) video().put(r, c, ' ', 7);
  video().set_cursor(0, 0);
}

// Only the upper ends are clamped, to row 24 and column 79; corners may be given in either order
// because they are swapped after clamping.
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

// KIND 1 writes BUF back to the screen; any other KIND saves the screen into BUF, two bytes per
// cell (character, then attribute), row by row. A restore must use the same rectangle as the save
// for the bytes to line up. Rows stop at 23, and cells stop once BUF would pass kSaveAreaBytes.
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
  // IDIR 0 passes true to the video scroll; every other IDIR passes false.
  video().scroll(IDIR == 0, IROW1, IROW2, ICOL1, ICOL2, static_cast<uint8_t>(IATTR));
}

}  // namespace screen
