// Specify Curves/Labels: the fixed texts and one curve line.
#include <string>

#include "layout/curves_detail.h"
#include "layout/layout_detail.h"
#include "screen/screen.h"

namespace layout::curves {
namespace {
// Character codes given to FILBOX: kBar is drawn as the one-cell separator by bar(), kThinLine
// fills caption row 1 and kDoubleLine fills row 4 under the column captions.
constexpr uint8_t kBar = 179, kThinLine = 196, kDoubleLine = 205;

void text(int32_t r, int32_t c, int32_t attr, std::string_view s) {
  screen::WRITS(r, c, attr, s);
}
// Draws one kBar cell at (r, c); FILBOX with equal corners covers exactly that cell.
void bar(int32_t r, int32_t c, int32_t attr) { screen::FILBOX(r, r, c, c, kBar, attr); }

// A label location as the curve line shows it: four characters of the fixed or
// exponent form, left-justified.
std::string location_text(float v) { return detail::left_part(detail::value_text(v, 10, 4, 3), 4); }
}  // namespace

// Cell numbers are 1-based, so cell must be 1..kCells; nothing here checks the range.
CellSpec cell_spec(int32_t cell) {
  // Entries are in cell order: 1..11 are the integer cells in the order int_field and draw_curve
  // use, 12 is the label text (11 columns shown from 46), 13 and 14 the label colour and size, 15
  // and 16 the X and Y locations, 4 columns each. For example, cell 9 is {33, 2}: two columns
  // starting at column 33.
  static constexpr CellSpec kSpecs[kCells] = {{4, 2},  {8, 1},  {12, 2}, {16, 1}, {20, 1}, {22, 1},
                                              {25, 1}, {29, 1}, {33, 2}, {39, 1}, {43, 1}, {46, 11},
                                              {59, 2}, {64, 2}, {67, 4}, {72, 4}};
  return kSpecs[cell - 1];
}

// Clears the whole screen to IBACK, then writes the frame, the captions of rows 0..4 and the key
// hints of row 23; rows 5..21 and the help row 22 are left to the curve lines and the cell
// editors.
void draw_layout() {
  const screen::ColorSet& c = screen::colors();
  screen::FILBOX(0, 24, 0, 79, ' ', c.IBACK);
  screen::FRAME(c.IFRAME);
  text(0, 12, c.IHILIT, " M I R A D O X ");
  text(0, 52, c.IHILIT, " SPECIFY CURVES ");
  screen::FILBOX(1, 1, 2, 78, kThinLine, c.ICAPT);
  text(1, 18, c.ICAPT, " C U R V E ");
  text(1, 55, c.ICAPT, " L A B E L S ");
  text(2, 4, c.ICAPT, "-X-  DATA -Y-  AXIS --FIT-- COLR STYL SYM ----TEXT--- COLR");
  text(2, 63, c.ICAPT, "SIZ  --LOC--");
  text(3, 3, c.ICAPT, "TBL COL TBL COL  X Y TYP DEG");
  text(3, 68, c.ICAPT, "-X- -Y-");
  screen::FILBOX(4, 4, 2, 78, kDoubleLine, c.ICAPT);
  // Separators on both caption rows at the column-group boundaries; column 45 also crosses row 1,
  // and column 71 splits only -X- from -Y- on row 3.
  for (int32_t col : {18, 23, 31, 67, 75}) {
    bar(2, col, c.ICAPT);
    bar(3, col, c.ICAPT);
  }
  for (int32_t r = 1; r <= 3; ++r) bar(r, 45, c.ICAPT);
  bar(3, 71, c.ICAPT);
  text(23, 2, c.IHILIT, " Tab+/- = cell right/left  PgUp/Dn");
  text(23, 43, c.IHILIT, "(   curves max)");
  // Fills the three blanks left after "(" at column 44 with NCURV in two digits.
  screen::WRITI(23, 44, 2, c.IHILIT, data::NCURV, "(I2)");
  text(23, 62, c.IHILIT, "F10 TO RETURN");
}

void draw_curve(const data::PlotParams& p, int32_t i, int32_t r) {
  const screen::ColorSet& c = screen::colors();
  const int k = i - 1;
  // The row is cleared first, so nothing from a scrolled-in or earlier curve stays between the
  // cells.
  screen::FILBOX(r, r, 1, 78, ' ', c.IBACK);
  screen::WRITI(r, 1, 2, c.ICAPT, i, "(I2)");
  for (int32_t col : {18, 23, 31, 45}) bar(r, col, c.ICAPT);
  // Column 79 lies inside the area the page moves scroll, so the frame's edge is written again on
  // every line.
  bar(r, 79, c.IFRAME);
  const int32_t ints[] = {p.IXTBL[k], p.IXCOL[k], p.IYTBL[k], p.IYCOL[k], p.IXAX[k], p.IYAX[k],
                          p.IFTYP[k], p.IFDEG[k], p.ICCLR[k], p.ISTYL[k], p.ISYMB[k]};
  for (int32_t cell = 1; cell <= 11; ++cell) {
    const CellSpec s = cell_spec(cell);
    // Two-column cells use "(I2)" and one-column cells "(I1)", so the format always matches the
    // width from cell_spec.
    screen::WRITI(r, s.col, s.width, c.IVALUE, ints[cell - 1], s.width == 2 ? "(I2)" : "(I1)");
  }
  // Only the first 11 characters of the label fit here; the full 40 are shown only while cell 12
  // is being edited.
  screen::WRITS(r, 46, 11, c.IVALUE, p.LABTXT[k].view());
  screen::WRITI(r, 59, 2, c.IVALUE, p.LCOLR[k], "(I2)");
  screen::WRITI(r, 64, 2, c.IVALUE, p.LSIZE[k], "(I2)");
  screen::WRITS(r, 67, 4, c.IVALUE, location_text(p.XLAB[k]));
  screen::WRITS(r, 72, 4, c.IVALUE, location_text(p.YLAB[k]));
}

}  // namespace layout::curves
