// Grid Layout: the forty fields (where they stand, how they are shown and edited) and
// the navigation between them.
#include <string>

#include "layout/grid_detail.h"
#include "layout/layout_detail.h"
#include "screen/screen.h"

namespace layout::grid {
namespace {
namespace key = screen::exitkey;

// Help texts go on row 22 in IHILIT; nothing here clears them.
void help(int32_t col, std::string_view s) {
  screen::WRITS(22, col, screen::colors().IHILIT, s);
}

// Gives the storage of every Integer field in field_spec, and nullptr for any other field. Fields
// 19..26 go into the GridForm, which GRDGEO converts into page geometry; all the others are
// written straight into the parameter set.
int32_t* int_field(Form& f, int32_t n) {
  data::PlotParams& p = f.p;
  GridForm& g = f.fields;
  switch (n) {
    case 5: return &p.ITTSIZ[0];
    case 6: return &p.ITTCLR[0];
    case 7: return &p.ITTSIZ[1];
    case 8: return &p.ITTCLR[1];
    case 9: return &p.KTIC[0];
    case 10: return &p.KTIC[1];
    case 11: return &p.KAXES[0];
    case 12: return &p.KAXES[1];
    case 13: return &p.KNUMB[0];
    case 14: return &p.KNUMB[1];
    case 15: return &p.KLABL[0];
    case 16: return &p.KLABL[1];
    case 19: return &g.MARGL;
    case 20: return &g.MARGB;
    case 21: return &g.MARGR;
    case 22: return &g.MARGT;
    case 23: return &g.NDIVX;
    case 24: return &g.NDIVY;
    case 25: return &g.NMINX;
    case 26: return &g.NMINY;
    case 37: return &p.NUMSIZ[0];
    case 38: return &p.NUMSIZ[1];
    case 39: return &p.LABSIZ[0];
    case 40: return &p.LABSIZ[1];
    default: return nullptr;
  }
}

// Gives the storage of the Fixed fields 17, 18, 35 and 36 and of the General fields 31..34; any
// other field gives nullptr.
float* real_field(Form& f, int32_t n) {
  data::PlotParams& p = f.p;
  switch (n) {
    case 17: return &p.XAXIS[0].AXLMRG;
    case 18: return &p.YAXIS[0].AXLMRG;
    case 31: return &p.XMN;
    case 32: return &p.XMX;
    case 33: return &p.YMN;
    case 34: return &p.YMX;
    case 35: return &p.TTLLOC[0];
    case 36: return &p.TTLLOC[1];
    default: return nullptr;
  }
}

// Any n other than 1 gives TITLE2 and any n other than 3 gives YLABEL, so callers pick the
// function by n <= 2 to cover fields 1..4.
util::Text<60>* title_field(Form& f, int32_t n) { return n == 1 ? &f.p.TITLE1 : &f.p.TITLE2; }
util::Text<40>* label_field(Form& f, int32_t n) { return n == 3 ? &f.p.XLABEL : &f.p.YLABEL; }

int32_t edit_text(Form& f, int32_t n) {
  const screen::ColorSet& c = screen::colors();
  const FieldSpec s = field_spec(n);
  int32_t k = 0;
  std::string typed;
  // The typed text is stored whatever key ended the field.
  k = screen::GETFLD(s.row, s.col, s.width, c.IEDIT, c.IDONE, typed);
  if (n <= 2) *title_field(f, n) = typed;
  else *label_field(f, n) = typed;
  return k;
}

int32_t edit_integer(Form& f, int32_t n) {
  const screen::ColorSet& c = screen::colors();
  const FieldSpec s = field_spec(n);
  if (n == 37 || n == 38) help(22, "-1 will give small numbers on screen");
  for (;;) {
    int32_t k = 0;
    // The value is read again on each pass, so a refused zero is replaced by the stored value when
    // the field is edited again.
    int32_t value = *int_field(f, n);
    k = screen::PUTITI(s.row, s.col, s.width, c.IEDIT, c.IDONE, value);
    // A zero in fields 9 or 10 is refused with a help text and edited again, unless the field was
    // left with Esc.
    if ((n == 9 || n == 10) && value == 0 && k != key::Esc) {
      help(29, " Color cannot be zero ");
      screen::BEEP();
      continue;
    }
    *int_field(f, n) = value;
    if (n == 11 && k != key::Esc) f.p.KVOID = value;  // the void region's border follows the X axes
    return k;
  }
}

int32_t edit_real(Form& f, int32_t n) {
  const screen::ColorSet& c = screen::colors();
  const FieldSpec s = field_spec(n);
  if (n == 35 || n == 36) help(28, " Y-location - % of grid ");
  for (;;) {
    // Written on each pass because F1 leads back here after LIMDAT has run.
    if (n >= 31 && n <= 34) help(10, "Hit F1 to set MIN/MAX to min/max values in TABL/YCOLs below.");
    int32_t k = screen::PUTITF(s.row, s.col, s.width, c.IEDIT, c.IDONE, *real_field(f, n));
    // Below field 31 every key, F1 included, ends the edit. From 31 up, F1 runs LIMDAT on the X
    // limits for fields 31 and 32 and on the Y limits otherwise, then edits again with the new
    // value.
    if (k != key::F1 || n < 31) return k;
    if (n <= 32) LIMDAT(1, f.p, f.store, f.p.XMN, f.p.XMX);
    else LIMDAT(2, f.p, f.store, f.p.YMN, f.p.YMX);
  }
}

// Grid style letter: N normal grid, F fine grid, T tick marks only.
int32_t edit_letter(Form& f, int32_t n) {
  const screen::ColorSet& c = screen::colors();
  const FieldSpec s = field_spec(n);
  // Field 27 maps to index 0 and field 28 to index 1 of GRID and LFINE.
  const int axis = n - 27;
  for (;;) {
    help(9, "N-coarse grid, tic marks   F-fine grid   T-tic marks, no grid");
    int32_t k = 0;
    std::string typed;
    k = screen::GETFLD(s.row, s.col, 1, c.IEDIT, c.IDONE, typed);
    // Esc leaves field 27 unchanged, but in field 28 Esc passes on to the letter check; a key that
    // takes a step back returns from either field unchecked.
    if ((n == 27 && k == key::Esc) || key::takes_back(k)) return k;
    // An empty entry reads as '\0' here and is refused with a beep.
    const char ch = typed[0];
    if (ch == 'N' || ch == 'n' || ch == 'F' || ch == 'f' || ch == 'T' || ch == 't') {
      // N gives a grid that is not fine, F a fine grid, and T no grid and not fine.
      f.p.GRID[axis] = !(ch == 'T' || ch == 't');
      f.p.LFINE[axis] = ch == 'F' || ch == 'f';
      return k;
    }
    screen::BEEP();
  }
}

int32_t edit_axis_type(Form& f, int32_t n) {
  const screen::ColorSet& c = screen::colors();
  const FieldSpec s = field_spec(n);
  for (;;) {
    help(24, "LOG or LINear axis (LOG or LIN)");
    int32_t k = 0;
    std::string typed;
    k = screen::GETFLD(s.row, s.col, 3, c.IEDIT, c.IDONE, typed);
    if (k == key::Esc || key::takes_back(k)) return k;
    // Only these four exact spellings pass; mixed case such as "Log" beeps. Lower-case "log" is
    // stored as typed until exit_checks turns it into "LOG".
    if (typed == "lin" || typed == "LIN" || typed == "log" || typed == "LOG") {
      (n == 29 ? f.p.XTYPE : f.p.YTYPE) = typed;
      return k;
    }
    screen::BEEP();
  }
}
}  // namespace

// Each entry holds the field's screen row, column, width and kind, indexed by 1-based field
// number, so n must be 1..40. For example, field 31 is {20, 45, 12, General}: twelve columns on
// row 20 from column 45.
FieldSpec field_spec(int32_t n) {
  using K = Kind;
  static constexpr FieldSpec kSpecs[kFields] = {
      {1, 9, 60, K::Text},        {2, 9, 60, K::Text},        {3, 15, 40, K::Text},
      {4, 15, 40, K::Text},       {7, 25, 2, K::Integer},     {7, 31, 2, K::Integer},
      {8, 25, 2, K::Integer},     {8, 31, 2, K::Integer},     {9, 31, 2, K::Integer},
      {10, 31, 2, K::Integer},    {11, 31, 2, K::Integer},    {12, 31, 2, K::Integer},
      {13, 31, 2, K::Integer},    {14, 31, 2, K::Integer},    {15, 31, 2, K::Integer},
      {16, 31, 2, K::Integer},    {17, 22, 5, K::Fixed},      {18, 22, 5, K::Fixed},
      {7, 74, 2, K::Integer},     {8, 74, 2, K::Integer},     {9, 74, 2, K::Integer},
      {10, 74, 2, K::Integer},    {11, 74, 2, K::Integer},    {12, 74, 2, K::Integer},
      {13, 74, 2, K::Integer},    {14, 74, 2, K::Integer},    {15, 75, 1, K::Letter},
      {16, 75, 1, K::Letter},     {17, 73, 3, K::AxisType},   {18, 73, 3, K::AxisType},
      {20, 45, 12, K::General},   {20, 64, 12, K::General},   {21, 45, 12, K::General},
      {21, 64, 12, K::General},   {7, 16, 5, K::Fixed},       {8, 16, 5, K::Fixed},
      {13, 25, 2, K::Integer},    {14, 25, 2, K::Integer},    {15, 25, 2, K::Integer},
      {16, 25, 2, K::Integer}};
  return kSpecs[n - 1];
}

// Each entry is {left, right, up, down}. An entry naming its own field means the key stays put,
// e.g. field 1 has left = right = 1. Up from field 1 wraps to 34, and down from 33 or 34 wraps to
// 1. Field 5 gives 35, 6, 4 and 7.
Moves moves(int32_t n) {
  static constexpr Moves kMoves[kFields] = {
      {1, 1, 34, 2},     {2, 2, 1, 3},      {3, 3, 2, 4},      {4, 4, 3, 35},
      {35, 6, 4, 7},     {5, 19, 4, 8},     {36, 8, 5, 9},     {7, 20, 6, 9},
      {9, 21, 8, 10},    {10, 22, 9, 11},   {11, 23, 10, 12},  {12, 24, 11, 13},
      {37, 25, 12, 14},  {38, 26, 13, 15},  {39, 27, 14, 16},  {40, 28, 15, 17},
      {17, 29, 40, 18},  {18, 30, 17, 5},   {6, 19, 4, 20},    {8, 20, 19, 21},
      {9, 21, 20, 22},   {10, 22, 21, 23},  {11, 23, 22, 24},  {12, 24, 23, 25},
      {13, 25, 24, 26},  {14, 26, 25, 27},  {15, 27, 26, 28},  {16, 28, 27, 29},
      {17, 29, 28, 30},  {18, 30, 29, 32},  {18, 32, 30, 33},  {31, 32, 30, 34},
      {18, 34, 31, 1},   {33, 34, 32, 1},   {35, 5, 4, 36},    {36, 7, 35, 9},
      {37, 13, 12, 38},  {38, 14, 37, 39},  {39, 15, 38, 40},  {40, 16, 39, 17}};
  return kMoves[n - 1];
}

void show_field(Form& f, int32_t n) {
  const int32_t attr = screen::colors().IVALUE;
  const FieldSpec s = field_spec(n);
  switch (s.kind) {
    case Kind::Text:
      screen::WRITS(s.row, s.col, s.width, attr, n <= 2 ? title_field(f, n)->view() : label_field(f, n)->view());
      break;
    // Integer fields are always written "(I2)"; every Integer field in field_spec is two columns
    // wide.
    case Kind::Integer: screen::WRITI(s.row, s.col, s.width, attr, *int_field(f, n), "(I2)"); break;
    case Kind::Fixed: screen::WRITF(s.row, s.col, s.width, attr, *real_field(f, n), "(F5.1)"); break;
    case Kind::General: screen::WRITGN(s.row, s.col, s.width, attr, *real_field(f, n)); break;
    case Kind::Letter: {
      // grid_style gives the letter for GRID and LFINE of index n-27, the reverse of edit_letter.
      const char letter = f.p.grid_style(n - 27);
      screen::WRITS(s.row, s.col, 1, attr, std::string_view(&letter, 1));
      break;
    }
    case Kind::AxisType:
      screen::WRITS(s.row, s.col, 3, attr, (n == 29 ? f.p.XTYPE : f.p.YTYPE).view());
      break;
  }
}

int32_t edit_field(Form& f, int32_t n) {
  switch (field_spec(n).kind) {
    case Kind::Text: return edit_text(f, n);
    case Kind::Integer: return edit_integer(f, n);
    // Fixed and General fields share edit_real and differ only in how show_field writes them.
    case Kind::Fixed: case Kind::General: return edit_real(f, n);
    case Kind::Letter: return edit_letter(f, n);
    case Kind::AxisType: return edit_axis_type(f, n);
  }
  // Reached only for a value outside the six kinds.
  return 0;
}

}  // namespace layout::grid
