// Limits from the data: the smallest and largest value of the X or Y columns of the
// curves that have both tables set, offered on the Grid Layout form by F1.
#include <algorithm>

#include "layout/layout.h"
#include "layout/layout_detail.h"
#include "screen/screen.h"

namespace layout {

void LIMDAT(int32_t IAXIS, const data::PlotParams& p, const data::TableStore& store,
            float& DMIN, float& DMAX) {
  DMIN = 1.0E10f;
  DMAX = -1.0E10f;
  for (int i = 0; i < data::NCURV; ++i) {
    if (p.IXTBL[i] == 0 || p.IYTBL[i] == 0) continue;
    const int32_t t = IAXIS == 1 ? p.IXTBL[i] : p.IYTBL[i];
    const int32_t col = IAXIS == 1 ? p.IXCOL[i] : p.IYCOL[i];
    if (!store.in_capacity(t, 1, col)) continue;  // a table or column that does not exist
    const int32_t rows = std::min(store.rows(t), store.MAXROW);
    for (int32_t r = 1; r <= rows; ++r) {
      const float v = store.value(t, r, col);
      DMIN = std::min(DMIN, v);
      DMAX = std::max(DMAX, v);
    }
  }
  const screen::ColorSet& c = screen::colors();
  const int32_t row = 19 + IAXIS;
  screen::WRITS(row, 45, 12, c.IVALUE, detail::value_text(DMIN, 12, 4, 3));
  screen::WRITS(row, 64, 12, c.IVALUE, detail::value_text(DMAX, 12, 4, 3));
  detail::clear_help_line(c.ITEXT);
}

}  // namespace layout
