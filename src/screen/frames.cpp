// Full-screen frames, boxes, pop-up windows and the file-name help block.
#include "screen/screen.h"

namespace screen {
namespace {
// Draws double-line boxes, the full-screen frame, titled frames and pop-up windows into the
// toolkit's video cells, and writes a fixed six-line help block. BOX draws the edges and then the
// corners; FRAME, FRAMET and WINDOW all build on it. WINDOW first saves the rectangle it covers
// with SAVBOX, then blanks and boxes it, and it needs IOINIT to have run.
constexpr uint8_t kHoriz = 205, kVert = 179, kTopLeft = 213, kTopRight = 184,
                  kBottomLeft = 212, kBottomRight = 190, kBracketLeft = 181, kBracketRight = 198;

void put(int32_t r, int32_t c, uint8_t ch, int32_t attr) {
  tk().video.put(r, c, ch, static_cast<uint8_t>(attr));
}
}  // namespace

void BOX(int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, int32_t IATTR) {
  for (int32_t c = ICOL1; c <= ICOL2; ++c) {
    put(IROW1, c, kHoriz, IATTR);
    put(IROW2, c, kHoriz, IATTR);
  }
  for (int32_t r = IROW1; r <= IROW2; ++r) {
    put(r, ICOL1, kVert, IATTR);
    put(r, ICOL2, kVert, IATTR);
  }
  // Corners come last so they replace the edge characters already written at the four ends.
  put(IROW1, ICOL1, kTopLeft, IATTR);
  put(IROW1, ICOL2, kTopRight, IATTR);
  put(IROW2, ICOL1, kBottomLeft, IATTR);
  put(IROW2, ICOL2, kBottomRight, IATTR);
  // The cursor goes below the box, held at row 24, the last screen row.
  tk().video.set_cursor(std::min(IROW2 + 1, 24), 0);
}

void FRAME(int32_t IATTR) { BOX(0, 23, 0, 79, IATTR); }

void FRAMET(int32_t IATTR, std::string_view TITLE) {
  FRAME(IATTR);
  size_t mark = TITLE.find('\\');
  // Only the text before the first backslash counts. For "Setup", L=5 and S=38, so columns 36..45
  // are blanked, the brackets go at 36 and 45, and the title fills 38..42.
  int32_t L = static_cast<int32_t>(mark == std::string_view::npos ? TITLE.size() : mark);
  int32_t S = 40 - L / 2;
  for (int32_t c = S - 2; c <= S + L + 2; ++c) put(0, c, ' ', IATTR);
  put(0, S - 2, kBracketLeft, IATTR);
  put(0, S + L + 2, kBracketRight, IATTR);
  WRITS(0, S, L, IATTR, TITLE);
}

void WINDOW(int32_t IROW1, int32_t IROW2, int32_t ICOL1, int32_t ICOL2, int32_t IATTR,
            uint8_t* BUF, int32_t MODE) {
  Toolkit& t = tk();
  if (t.init_marker != kInitMarker || t.level < 3)
    throw ProgramStop(" IOINIT NOT CALLED OR IN WINDOW VER<3");
  // MODE 11 restores from BUF, and MODE 1 restores from the toolkit's save area.
  int32_t KIND = MODE % 10;
  uint8_t* area = MODE < 10 ? t.save_area.data() : BUF;
  SAVBOX(IROW1, IROW2, ICOL1, ICOL2, KIND, area);
  // Closing only restores the saved cells and draws nothing.
  if (KIND == 1) return;
  FILBOX(IROW1, IROW2, ICOL1, ICOL2, ' ', IATTR);
  BOX(IROW1, IROW2, ICOL1, ICOL2, IATTR);
}

void FNHELP(int32_t IROW, int32_t IATTR) {
  static constexpr std::string_view kLines[6] = {
      "File names must be of the form  [d:][path]filename[.ext]      ",
      "Where  [ ]=optional, d=drive, path=subdirectory path          ",
      "(for example  \\qaz\\mir), and filename is the 8 character (max)",
      "filename (some non-alpha characters will work, others not).   ",
      ".ext is the optional (3 character max) filename \"extension\".  ",
      "This gives you three more characters (ex. AB.DAT & AB.PLT ).  "};
  for (int i = 0; i < 6; ++i) WRITS(IROW + i, 10, 62, IATTR, kLines[i]);
}

}  // namespace screen
