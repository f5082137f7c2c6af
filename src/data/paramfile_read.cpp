// Reading a PLOT PARAMETERS file of any version over the plot parameter set. Each
// version has its own records (see the steps below); fields a file does not hold keep
// their values, and when reading stops early the fields read so far keep their new ones.
// Counts beyond what the set holds (curves, notes, labels, axes) or below zero stop the
// read with a message; they never end the program.
#include <algorithm>
#include <array>
#include <cmath>

#include "data/data.h"
#include "data/read_support.h"
#include "data/report.h"
#include "screen/screen.h"

namespace data {
namespace {

using detail::ReadStopped;
using util::ReadStatus;

// Compares the two versions' views, so a mark names the first version that has a feature: V5.21 is
// at least V5.0 and V5.01, and V4.1 is not at least V5.0.
bool at_least(const Version& v, std::string_view mark) { return v.view() >= Version(mark).view(); }

// Reads the records step by step in file order, each step taking its statements from r_. ncurv_,
// naxes_ and nlab_ carry counts read early to the later steps they size. Any failed item goes
// through check, which shows a message and throws ReadStopped, so no step runs after a failed one.
class ParamReader {
 public:
  ParamReader(InputLines& in, const Version& v, PlotParams& p) : r_(in), v_(v), p_(p) {}

  void run() {
    // The version record, which the writer puts first (" V5.21"), is passed over; the version
    // itself is already in v_.
    if (at_least(v_, "V4.0")) skip_record();
    counts();
    curve_tables();
    statement_key();
    list(p_.IFDEG, ncurv_);
    keyed_text(p_.TITLE1);
    if (at_least(v_, "V5.0")) titles_and_colours();
    keyed_text(p_.XLABEL);
    keyed_text(p_.YLABEL);
    keyed_text(p_.XTYPE);
    keyed_text(p_.YTYPE);
    curve_styles();
    notes();
    labels();
    limits_and_ticks();
    grid_box();
    // From here an end of input means an older file rather than an error: check sets the grid and
    // note defaults, though the read still stops.
    late_ = true;  // older files may end from here on
    progress(" READING GRID...");
    statement_key();
    item(p_.GRID[0]);
    item(p_.GRID[1]);
    note_location();
    multiple_axes();
    // Files before V4.1 hold no label margin, so both primary axes get 8.
    if (!at_least(v_, "V4.1")) p_.XAXIS[0].AXLMRG = p_.YAXIS[0].AXLMRG = 8.0f;
    tick_colours();
  }

 private:
  // ---- Items and records; each either succeeds or shows its message and stops.
  void check(ReadStatus st) {
    if (st == ReadStatus::Ok) return;
    // An unreadable item, input trouble, an end in the late part and any other early end each get
    // their own message; all of them stop the read.
    if (st == ReadStatus::Error) {
      detail::unreadable(r_);
    } else if (r_.trouble() != InputLines::Trouble::None) {
      detail::input_trouble(r_);
    } else if (late_) {
      older_version_note();
    } else {
      detail::ended_early(r_);
    }
    throw ReadStopped{};
  }
  void statement_key() {
    r_.begin_statement();
    check(r_.key());
  }
  void statement() { r_.begin_statement(); }
  template <typename T>
  void item(T& v) {
    check(r_.read(v));
  }
  void item(bool& v) { check(r_.read(v)); }
  template <typename Array>
  void list(Array& a, int32_t n) {
    for (int32_t i = 0; i < n; ++i) item(a[i]);
  }
  std::string record() {
    std::string rec;
    check(r_.record(rec));
    return rec;
  }
  void skip_record() { record(); }
  // One ignored column, the key in I3, the text from column 5.
  template <size_t N>
  void keyed_text(util::Text<N>& text) {
    std::string rec = record();
    int32_t key = 0;
    util::ItemOut out[] = {&key};
    // A key that does not read stops the read as an unreadable item.
    if (!util::read_formatted(rec, "(1X,I3)", out)) check(ReadStatus::Error);
    // Kept so that a later count message can name this record's key.
    r_.last_key = key;
    text = detail::columns(rec, 5, N);
  }
  // Axis labels are written alone in A40, so their text starts at column 1.
  void plain_text(util::Text<40>& text) { text = detail::columns(record(), 1, 40); }
  void progress(std::string_view text) { progress_line(text); }

  // A count read after its key: above `most` or below zero stops the read.
  int32_t count(int32_t most, std::string_view too_many) {
    int32_t n = 0;
    item(n);
    if (n > most) {
      free_line({too_many});
    } else if (n < 0) {
      free_line({" ERROR - a count below zero at line # ", r_.last_key});
    } else {
      return n;
    }
    read_error_pause();
    throw ReadStopped{};
  }

  // ---- The steps, in file order.
  void counts() {
    statement_key();
    ncurv_ = count(NCURV, " TOO MANY CURVES REQD");
    // Before V5.0 the axis count is not in the file, and naxes_ stays MXAXES.
    if (at_least(v_, "V5.0")) naxes_ = count(MXAXES, " TOO MANY AXES REQD");
  }

  void curve_tables() {
    statement_key();
    if (!at_least(v_, "V5.0")) {
      // Older files name (table, Y column); X is column 1 of the same table.
      for (int32_t i = 0; i < ncurv_; ++i) {
        item(p_.IXTBL[i]);
        item(p_.IYCOL[i]);
      }
      // The first eight curves take Y from the X table and X from column 1.
      for (int i = 0; i < 8; ++i) {
        p_.IYTBL[i] = p_.IXTBL[i];
        p_.IXCOL[i] = 1;
      }
      return;
    }
    // From V5.0 one statement holds (X table, X column) pairs and the next holds (Y table, Y
    // column) pairs, as the writer's interleave makes them.
    for (int32_t i = 0; i < ncurv_; ++i) {
      item(p_.IXTBL[i]);
      item(p_.IXCOL[i]);
    }
    statement_key();
    for (int32_t i = 0; i < ncurv_; ++i) {
      item(p_.IYTBL[i]);
      item(p_.IYCOL[i]);
    }
  }

  void titles_and_colours() {
    keyed_text(p_.TITLE2);
    statement_key();
    item(p_.TTLLOC[0]);
    item(p_.TTLLOC[1]);
    list(p_.ITTCLR, 2);
    list(p_.ITTSIZ, 2);
    statement_key();
    list(p_.KAXES, 2);
    statement_key();
    list(p_.NUMSIZ, 2);
    list(p_.KNUMB, 2);
    statement_key();
    list(p_.LABSIZ, 2);
    list(p_.KLABL, 2);
  }

  void curve_styles() {
    progress(" READING IMIR");
    statement_key();
    list(p_.IFTYP, ncurv_);
    if (at_least(v_, "V4.0")) {
      statement_key();
      list(p_.ICCLR, ncurv_);
    }
    statement_key();
    list(p_.ISYMB, ncurv_);
    statement_key();
    list(p_.ISTYL, ncurv_);
  }

  void notes() {
    progress(" READING NOTES");
    statement_key();
    int32_t n = count(NNOTE, " TOO MANY NOTES");
    for (int32_t i = 0; i < n; ++i) keyed_text(p_.NOTE[i]);
  }

  void labels() {
    statement_key();
    nlab_ = count(NLABEL, "   TOO MANY LABELS");
    if (nlab_ != 0) {
      // All label positions share one statement, so the key before each pair is read here rather
      // than by statement_key.
      statement();
      for (int32_t i = 0; i < nlab_; ++i) {
        check(r_.key());
        item(p_.XLAB[i]);
        item(p_.YLAB[i]);
      }
    }
    if (at_least(v_, "V5.0")) {
      progress(" READING LCOLR...");
      statement_key();
      list(p_.LCOLR, ncurv_);
      statement_key();
      list(p_.LSIZE, ncurv_);
    }
    for (int32_t i = 0; i < nlab_; ++i) keyed_text(p_.LABTXT[i]);
  }

  void limits_and_ticks() {
    progress(" READING XMN,XMX...");
    statement_key();
    item(p_.XMN);
    item(p_.XMX);
    item(p_.YMN);
    item(p_.YMX);
    // The primary limits also become those of axis record 0 in each direction.
    p_.XAXIS[0].AXMIN = p_.XMN;
    p_.XAXIS[0].AXMAX = p_.XMX;
    p_.YAXIS[0].AXMIN = p_.YMN;
    p_.YAXIS[0].AXMAX = p_.YMX;
    statement_key();
    // Before V5.0 there is one tick count per direction; from V5.0 there is one per axis record,
    // all X records then all Y records.
    if (!at_least(v_, "V5.0")) {
      item(p_.XAXIS[0].AXNTIC);
      item(p_.YAXIS[0].AXNTIC);
      return;
    }
    for (AxisRecord& a : p_.XAXIS) item(a.AXNTIC);
    for (AxisRecord& a : p_.YAXIS) item(a.AXNTIC);
  }

  void grid_box() {
    progress(" READING XIBN...");
    statement_key();
    // The first statement holds the grid bounds (X low, X high, Y low, Y high) and the second
    // holds the page bounds in the same order, as percent_to_grid uses them.
    list(p_.XIBN, 4);
    statement_key();
    for (int i = 4; i < 8; ++i) item(p_.XIBN[i]);
  }

  void note_location() {
    statement_key();
    item(p_.XNOTE);
    item(p_.YNOTE);
    if (!at_least(v_, "V5.0")) {
      // Older files give the note location in percent of the page.
      percent_to_grid(p_.XNOTE, p_.YNOTE);
      return;
    }
    // Note colour and size appear only from V5.21; earlier V5 files keep the current values.
    if (at_least(v_, "V5.21")) {
      statement_key();
      item(p_.NCOLR);
      item(p_.NSIZE);
    }
  }

  // A note location given in percent of the page, as grid fractions.
  void percent_to_grid(float& x, float& y) const {
    const auto& b = p_.XIBN;
    auto convert = [](float pct, float page_lo, float page_hi, float grid_lo, float grid_hi) {
      // With the default bounds (page -1.5..11.5, grid 0..10), 60% gives (13*0.6 - 1.5)/10 = 0.63
      // and 85% gives 0.955.
      float f = ((page_hi - page_lo) * pct / 100.0f + page_lo - grid_lo) / (grid_hi - grid_lo);
      return std::isfinite(f) ? f : pct / 100.0f;  // a grid of no width: the plain fraction
    };
    x = convert(x, b[4], b[5], b[0], b[1]);
    y = convert(y, b[6], b[7], b[2], b[3]);
  }

  void axis_record(AxisRecord& a) {
    statement();
    for (float* f : {&a.AXMIN, &a.AXMAX, &a.AXGLO, &a.AXPOS, &a.AXGHI, &a.AXPLO, &a.AXPHI, &a.AXLMRG})
      item(*f);
    item(a.AXCOLR);
    item(a.AXNTIC);
  }

  // Reads naxes_ labels, then the axis numbers of ncurv_ curves in one keyless statement, then one
  // record per axis. The writer writes X and then Y in this same order.
  void axis_direction(std::array<AxisRecord, MXAXES>& axes, PerCurve<int32_t>& which, char dir) {
    progress(dir == 'X' ? " READING XAXLBL..." : " READING YAXLBL...");
    for (int32_t k = 0; k < naxes_; ++k) plain_text(axes[k].AXLBL);
    progress(dir == 'X' ? " READING IXAX..." : " READING IYAX...");
    statement();
    list(which, ncurv_);
    for (int32_t k = 0; k < naxes_; ++k) axis_record(axes[k]);
  }

  void multiple_axes() {
    if (at_least(v_, "V5.0")) {
      axis_direction(p_.XAXIS, p_.IXAX, 'X');
      axis_direction(p_.YAXIS, p_.IYAX, 'Y');
    } else if (at_least(v_, "V4.1")) {
      // V4.1 files hold only Y axes: all five labels, axis numbers for eight curves, then each
      // field across the five records before the next field.
      progress(" READING YAXLBL...");
      for (AxisRecord& a : p_.YAXIS) plain_text(a.AXLBL);
      progress(" READING IYAX...");
      statement();
      list(p_.IYAX, 8);
      for (float AxisRecord::*f : {&AxisRecord::AXMIN, &AxisRecord::AXMAX, &AxisRecord::AXPOS,
                                   &AxisRecord::AXGLO, &AxisRecord::AXGHI, &AxisRecord::AXLMRG})
        for (AxisRecord& a : p_.YAXIS) item(a.*f);
    } else {
      reset_extra_axes();
    }
  }

  // Files older than "V4.1" know one axis per direction.
  void reset_extra_axes() {
    // Records 2..naxes_ get the default limits, and Y axes step left by 1.5 per axis number, so
    // axis 3 stands at -4.5.
    for (int32_t k = 2; k <= naxes_; ++k) {
      for (AxisRecord* a : {&p_.XAXIS[k - 1], &p_.YAXIS[k - 1]}) {
        a->AXLBL = "";
        a->AXMIN = a->AXGLO = 0.0f;
        a->AXMAX = a->AXGHI = 10.0f;
        a->AXLMRG = 8.0f;
      }
      p_.XAXIS[k - 1].AXPOS = 0.0f;
      p_.YAXIS[k - 1].AXPOS = -1.5f * static_cast<float>(k);
    }
    for (int i = 1; i < NCURV; ++i) p_.IXAX[i] = p_.IYAX[i] = 1;
  }

  void tick_colours() {
    progress(" READING KTIC...");
    int32_t k1 = 0, k2 = 0;
    // The test is strictly newer than V4.1, so a V4.1 file has no tick colour statement.
    if (v_.view() > Version("V4.1").view()) {
      statement();
      item(k1);
      item(k2);
    }
    // From V5.0 the pair is stored as read, then the void region follows, and from V5.01 the
    // fine-grid flags.
    if (at_least(v_, "V5.0")) {
      p_.KTIC = {k1, k2};
      statement();
      item(p_.LVOID);
      list(p_.VOIDLM, 4);
      item(p_.KVOID);
      item(p_.IVTYP);
      if (at_least(v_, "V5.01")) {
        statement();
        item(p_.LFINE[0]);
        item(p_.LFINE[1]);
      }
      return;
    }
    // Older files mark a fine grid by a nonzero tick colour: that direction takes the colour and
    // sets LFINE, while a zero keeps KTIC as it was.
    p_.LFINE = {false, false};
    if (k1 != 0) {
      p_.KTIC[0] = k1;
      p_.LFINE[0] = true;
    }
    if (k2 != 0) {
      p_.KTIC[1] = k2;
      p_.LFINE[1] = true;
    }
  }

  // The file ends where an older version would: grid drawn, notes at 60%/85% of the page.
  void older_version_note() {
    // With the default bounds the note lands at (0.63, 0.955); check still throws afterwards, so
    // the read reports failure with these fields set.
    p_.GRID = {true, true};
    float x = 60.0f, y = 85.0f;
    percent_to_grid(x, y);
    p_.XNOTE = x;
    p_.YNOTE = y;
    const std::string bar = " \xB3 ";
    screen::console_line("");
    screen::console_line(bar + "***** NOTE - Data file is older version and does not include");
    screen::console_line(bar + "whether to draw the grid.  Grid will be drawn.");
    screen::console_line(bar + "Also does not include note location - will be set at 60%/85%");
    screen::PAUSE();
  }

  detail::RecordReader r_;
  const Version& v_;
  PlotParams& p_;
  int32_t ncurv_ = NCURV, naxes_ = MXAXES, nlab_ = 0;
  bool late_ = false;
};

}  // namespace

// Shows the heading with the version in an eight-column field, then runs the reader. Returns false
// when any step stopped it, with p holding what was read so far.
bool read_param_file(InputLines& in, const Version& version, PlotParams& p) {
  const screen::ColorSet& c = screen::colors();
  screen::WRITS(12, 10, c.IHILIT, "Reading PLOT PARAMETERS file");
  screen::WRITS(12, 40, c.IHILIT, " [param file version:        ] ");
  screen::WRITS(12, 61, 8, c.IHILIT, version.view());
  try {
    ParamReader(in, version, p).run();
  } catch (const ReadStopped&) {
    return false;
  }
  return true;
}

}  // namespace data
