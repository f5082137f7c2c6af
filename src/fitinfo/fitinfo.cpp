// The curve fit information screens: the curve list and the information menu with its
// four services (fit constants, comparison, typed X values, generated column).
#include "fitinfo/fitinfo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "screen/screen.h"
#include "util/format.h"

namespace fitinfo {

namespace {

using screen::colors;
namespace ek = screen::exitkey;

constexpr uint8_t kListMarker = 16;  // a small right-pointing triangle
// Ten curves are listed at a time, on screen rows 4 to 13, above the help lines that
// draw_list_frame writes on rows 15 and 16.
constexpr int32_t kListRows = 10, kListTop = 4;

// ------------------------------------------------------------------ the curve list

// One list line: curve number, then table, column, title and heading of X and of Y.
std::string list_line(int32_t c, const data::PlotParams& p, const data::TableStore& store) {
  // Curve numbers are 1-based; the PlotParams arrays are 0-based.
  int32_t i = c - 1;
  std::string line = util::format("(I2,2X)", {c});
  // A curve lacking either its X table or its Y table shows only its number.
  if (p.IXTBL[i] == 0 || p.IYTBL[i] == 0) return line;
  // A title and heading are looked up only for a table and column in range; otherwise blank text
  // fills the fields. The views point at the local strings, which live until the format call
  // returns.
  auto side = [&](int32_t t, int32_t col) {
    std::string_view title, heading;
    std::string title_text, heading_text;
    if (t >= 1 && t <= store.MAXTAB) {
      title_text = store.title(t).str();
      if (col >= 1 && col <= store.MAXCOL) heading_text = store.heading(t, col).str();
    }
    title = title_text;
    heading = heading_text;
    line += util::format("(I1,1X,I1,1X,A15,1X,A12,1X)", {t, col, title, heading});
  };
  side(p.IXTBL[i], p.IXCOL[i]);
  side(p.IYTBL[i], p.IYCOL[i]);
  return line;
}

// Drawn once on entering FITLST; each later keystroke redraws only the ten list rows.
void draw_list_frame() {
  const screen::ColorSet& k = colors();
  screen::FILBOX(0, 23, 0, 79, ' ', k.IBACK);
  screen::FRAME(k.IFRAME);
  screen::WRITS(0, 25, k.IHILIT, " SELECT CURVE FIT INFORMATION ");
  screen::WRITS(23, 33, k.IFRAME, " F10 to return ");
  screen::WRITS(2, 1, k.ICAPT, " I=curve T=table C=column  ");
  constexpr std::string_view kHeader =
      "  I  T C Table Title     Col Heading  T C Table Title     Col Heading";
  screen::WRITS(3, 2, k.ICAPT, kHeader);
  screen::WRITS(15, 2, k.ITEXT, " Move cursor with Up/Dn/PgUp/PgDn");
  screen::WRITS(16, 2, k.ITEXT, " Hit RETURN to select ");
}

void draw_list_window(int32_t top, int32_t current, const data::PlotParams& p,
                      const data::TableStore& store, int32_t NCURV) {
  const screen::ColorSet& k = colors();
  for (int32_t r = 0; r < kListRows; ++r) {
    int32_t c = top + r;
    int32_t row = kListTop + r;
    // Each row is blanked first, so a shorter line, or a row past NCURV, keeps nothing of the
    // window shown before.
    screen::FILBOX(row, row, 1, 78, ' ', k.ITEXT);
    if (c > NCURV) continue;
    screen::WRITS(row, 3, 70, k.ITEXT, list_line(c, p, store));
    if (c == current) {
      std::string mark(1, static_cast<char>(kListMarker));
      screen::WRITS(row, 1, 1, k.IHILIT, mark);
    }
  }
}

// ------------------------------------------------------------------ evaluation

bool is_log(std::string_view type) { return type == "LOG"; }

// The fit of one curve evaluated at X values, in data units.
class Evaluator {
 public:
  // A log-log fit puts both X and Y in logarithms even when both axes are linear.
  Evaluator(const FitCurve& c, std::span<const float> PX, std::span<const float> PY, int32_t N,
            const CurveFit& fit, fit::StintpState& st)
      : px_(PX), py_(PY), n_(N), fit_(fit), st_(st),
        spline_(c.IFTYP == data::fittype::Spline),
        xlog_(is_log(c.XTYPE) || c.IFTYP == data::fittype::LogLog),
        ylog_(is_log(c.YTYPE) || c.IFTYP == data::fittype::LogLog) {}

  bool x_in_logs() const { return xlog_; }
  bool y_in_logs() const { return ylog_; }
  bool spline() const { return spline_; }

  // At an abscissa in fit units (the logarithm when X is in logarithms).
  bool at_fit_units(float xf, float& yc) {
    float yf = 0.0f;
    if (spline_) {
      int32_t stat = 0;
      // The first spline evaluation of this Evaluator passes I = 1, so STINTP recomputes the
      // extremes of the point set. Later calls pass 2 and reuse `st_`, so each FITINF visit sets
      // the state up once.
      yf = fit::STINTP(first_ ? 1 : 2, px_, py_, n_, xf, stat, st_);
      first_ = false;
    } else {
      yf = fit::POLVAL(fit_.NDEG, fit_.A, xf);
    }
    // The fit is made in log10(Y) here, so the result is raised back: yf = 2 gives yc = 100.
    yc = ylog_ ? static_cast<float>(std::pow(10.0, static_cast<double>(yf))) : yf;
    return std::isfinite(yc);
  }

  // At a data value X; false when X has no logarithm or the result is not a number.
  bool at_data(float x, float& yc) {
    if (!xlog_) return at_fit_units(x, yc);
    // `!(x > 0)` rejects zero, negative values and NaN alike.
    if (!(x > 0.0f)) return false;
    return at_fit_units(std::log10(x), yc);
  }

 private:
  std::span<const float> px_, py_;
  int32_t n_;
  const CurveFit& fit_;
  fit::StintpState& st_;
  bool spline_, xlog_, ylog_;
  bool first_ = true;  // the first spline evaluation sets up the point set
};

std::string general(float v) {
  std::string text;
  int32_t stat = 0;
  screen::FMTGN(1, v, text, stat);
  return text;
}

// ------------------------------------------------------------------ console input

// Lines typed at the console, for free-form reading.
class ConsoleLines : public util::LineSource {
 public:
  bool next_line(std::string& line) override {
    line = screen::console_read_line(80);
    // Always true, so the free-form reader never sees an end of input and keeps asking for lines.
    return true;
  }
};

bool read_two_integers(int32_t& a, int32_t& b) {
  ConsoleLines lines;
  util::FreeFormReader reader(lines);
  reader.begin_statement();
  // True only when both values read Ok; because of `&&`, b is not read once a fails.
  return reader.read(a) == util::ReadStatus::Ok && reader.read(b) == util::ReadStatus::Ok;
}

// ------------------------------------------------------------------ services

// A polynomial curve without a usable fit from the last plot cannot be inspected.
bool fit_available(const Evaluator& ev, const CurveFit& fit) {
  // A spline needs no coefficients, so it always passes; a polynomial needs a fit that ran and
  // ended with kFitOk.
  if (ev.spline() || fit.usable()) return true;
  screen::CLS();
  screen::BEEP();
  if (!fit.fitted) {
    screen::console_line(" ***** ERROR - This curve was not fitted at the last plot;");
    screen::console_line("               there are no fit constants to show.");
  } else {
    screen::console_line(" ***** ERROR - The fit of this curve failed at the last plot (status " +
                         std::to_string(fit.ISTAT) + ");");
    screen::console_line("               there are no fit constants to show.");
  }
  screen::PAUSE();
  return false;
}

std::string_view general_form(const FitCurve& c) {
  // A log-log fit chooses the same form as two logarithmic axes. For example, X logarithmic and Y
  // linear gives the z form, and show_constants then adds "z=LOG10(x)".
  bool xlog = is_log(c.XTYPE), ylog = is_log(c.YTYPE);
  if (c.IFTYP == data::fittype::LogLog || (xlog && ylog))
    return "  y = 10.**[ A(1) + A(2) * z + A(3) * z**2 +...]";
  if (xlog) return "  y =  A(1) + A(2) * z + A(3) * z**2 +...";
  if (ylog) return "  y = 10.**[ A(1) + A(2) * x + A(3) * x**2 +...]";
  return "  y =  A(1) + A(2)* x + A(3)* x**2 +...";
}

void show_constants(const FitCurve& c, const CurveFit& fit) {
  screen::CLS();
  screen::console_line(fit_description(c, fit.NDEG));
  screen::console_line("  k    A(k)");
  // k is 1-based, as printed, and is bounded by both the fit's degree and the array size MAXC.
  for (int32_t k = 1; k <= fit.NDEG + 1 && k <= fit::MAXC; ++k) {
    std::string line = util::format("(2X,I1,2X,1P,E24.15)", {k, fit.A[k - 1]});
    size_t e = line.find_last_of('E');
    // The last E in the line is the exponent letter of the E24.15 field, and it is shown as D, the
    // double-precision exponent letter.
    if (e != std::string::npos && e > 5) line[e] = 'D';
    screen::console_line(line);
  }
  screen::console_line("");
  screen::console_line(" General form is:");
  screen::console_line("");
  screen::console_line(general_form(c));
  if (c.IFTYP == data::fittype::LogLog || is_log(c.XTYPE)) screen::console_line(" where  z=LOG10(x)");
  screen::console_line("");
  screen::console_line("");
  screen::PAUSE();
}

void comparison_headers(const FitCurve& c, int32_t NDEG) {
  screen::CLS();
  screen::console_line(fit_description(c, NDEG));
  screen::console_line(" #       X            Y             YCALC        ERROR     "
                       "   % ERROR");
}

std::string comparison_line(int32_t i, const FitCurve& c, std::span<const float> PX,
                            std::span<const float> PY, Evaluator& ev) {
  // i is the 1-based item number.
  float px = PX[i - 1], py = PY[i - 1];
  bool xaxis_log = is_log(c.XTYPE), yaxis_log = is_log(c.YTYPE);
  float x = xaxis_log ? static_cast<float>(std::pow(10.0, px)) : px;
  float y = yaxis_log ? static_cast<float>(std::pow(10.0, py)) : py;
  // PX and PY are in plot units. On a logarithmic axis px is already the logarithm, so it is
  // raised for display and passed on unchanged. A log-log fit on a linear X axis takes log10 here
  // instead. For example, a log axis with px = 2 shows x = 100 and evaluates at xf = 2.
  float xf = xaxis_log ? px : (ev.x_in_logs() ? std::log10(px) : px);
  float ycalc = 0.0f;
  ev.at_fit_units(xf, ycalc);
  float error = ycalc - y;
  // Item numbers above 99 are written in full, so every line tells its item.
  std::string number = util::format("(I2)", {i});
  if (number[0] == '*') number = std::to_string(i);
  std::string line = " " + number;
  for (float v : {x, y, ycalc, error}) line += "  " + general(v);
  // The percentage column is left off when Y is within 1.0E-10 of zero.
  if (std::fabs(y) > 1.0E-10f) line += "  " + general(100.0f * error / y);
  return line;
}

void compare(const FitCurve& c, std::span<const float> PX, std::span<const float> PY, int32_t N,
             const CurveFit& fit, Evaluator& ev) {
  comparison_headers(c, fit.NDEG);
  int32_t shown = 0;
  for (int32_t i = 1; i <= N; ++i) {
    screen::console_line(comparison_line(i, c, PX, PY, ev));
    // Lines accumulate until 20 are shown or the last item is written; only then does the prompt
    // appear.
    if (++shown < 20 && i < N) continue;
    screen::WRITS(23, 7, colors().ITEXT, " Hit any key to continue, G to go to a data item, Q to quit ==>");
    screen::SETCUR(23, 70);
    uint8_t key = screen::GETKEY();
    if (key == 'Q' || key == 'q') return;
    if (key == 'G' || key == 'g') {
      screen::SETCUR(24, 0);
      screen::console_text(" Enter data item number ==> ");
      std::string text = screen::console_read_line(80);
      float value = 0.0f;
      int32_t iend = 0, stat = 0;
      // The whole typed line, columns 1 to its length, is parsed.
      screen::GETVAL(text, 1, static_cast<int32_t>(text.size()), iend, value, stat);
      // Nothing readable goes on from the next item.
      if (stat == 0) i = std::clamp(static_cast<int32_t>(value), 1, N) - 1;
    } else if (i >= N) {
      return;
    }
    // Every new page starts on a cleared screen with the headers again.
    comparison_headers(c, fit.NDEG);
    shown = 0;
  }
}

void keyboard_values(Evaluator& ev) {
  screen::CLS();
  for (;;) {
    screen::console_text(" Input X (or RETURN if done) ");
    std::string text = screen::console_read_line(80);
    // An empty or all-blank line ends the service.
    if (text.find_first_not_of(' ') == std::string::npos) return;
    float x = 0.0f;
    int32_t iend = 0, stat = 0;
    screen::GETVAL(text, 1, static_cast<int32_t>(text.size()), iend, x, stat);
    if (stat != 0) {
      screen::BEEP();
      screen::console_line(" ERROR - Could not interpret X, please try again");
      continue;
    }
    float y = 0.0f;
    if (!ev.at_data(x, y)) {
      screen::BEEP();
      // The message tells a non-positive X on a logarithmic fit apart from a fit that has no
      // finite value at that X.
      screen::console_line(ev.x_in_logs() && !(x > 0.0f)
                               ? " ERROR - X must be above 0 for this fit, please try again"
                               : " ERROR - The fit has no value there, please try again");
      continue;
    }
    screen::console_line(std::string(10, ' ') + " X=" + general(x) + "  Y=" + general(y));
  }
}

bool generation_target_valid(const data::TableStore& store, int32_t t, int32_t col) {
  // The column limit is the smaller of 6 and MAXCOL, so with MAXCOL 10 a column of 7 is refused,
  // for the source as well as the target.
  return t >= 1 && t <= store.MAXTAB && col >= 1 && col <= std::min<int32_t>(6, store.MAXCOL);
}

void generate_column(Evaluator& ev, data::TableStore& store) {
  int32_t tx = 0, cx = 0, tt = 0, ct = 0;
  for (;;) {
    screen::CLS();
    screen::console_line(" Input TABLE and COLUMN for X values (ex:  1 3 ) ");
    bool ok = read_two_integers(tx, cx);
    screen::console_line(" Input TABLE and COLUMN for column to be generated");
    // The target pair is read before `ok` is tested, so both prompts are always answered even when
    // the first pair was unreadable.
    ok = read_two_integers(tt, ct) && ok;
    if (ok && generation_target_valid(store, tx, cx) && generation_target_valid(store, tt, ct))
      break;
    screen::BEEP();
    screen::console_line(" ERROR - please enter R to retry or Q to Quit");
    uint8_t key = screen::GETKEY();
    // Any key other than R leaves without touching the store.
    if (key != 'R' && key != 'r') return;
  }
  // X values are read from row i of the source column for each row i of the target table, up to
  // MAXROW.
  int32_t n = std::min(store.rows(tt), store.MAXROW);
  data::TableEdit edit = store.undo.begin(store, {tt, 1, ct});  // one change for the table editor's Ctrl-Z
  edit.keep(tt, {.r1 = 1, .r2 = n, .c1 = ct, .c2 = ct});  // once, for the rows written one by one
  // A target column beyond the table's current columns widens the table and keeps its row count.
  if (store.cols(tt) < ct) edit.set_counts(tt, store.rows(tt), ct);
  int32_t skipped = 0;
  for (int32_t i = 1; i <= n; ++i) {
    float y = 0.0f;
    // A row where the fit has no value keeps its old content.
    if (ev.at_data(store.value(tx, i, cx), y)) edit.set_value(tt, i, ct, y);
    else ++skipped;
  }
  // The change is committed once, after all rows are written, so one undo restores the whole
  // column.
  store.undo.commit(store);
  screen::console_line("");
  if (skipped > 0)
    screen::console_line(" " + std::to_string(skipped) +
                         " row(s) left unchanged: the fit has no value at their X.");
  screen::PAUSE();
}

// ------------------------------------------------------------------ the menu

void draw_menu(const FitCurve& c, const CurveFit& fit, bool spline) {
  const screen::ColorSet& k = colors();
  screen::FILBOX(0, 23, 0, 79, ' ', k.IBACK);
  screen::FRAME(k.IFRAME);
  screen::WRITS(23, 33, k.IFRAME, " F10 to RETURN ");
  screen::WRITS(0, 28, k.IHILIT, " Curve fit information ");
  screen::WRITS(1, 1, 9, k.ITEXT, util::format("('Curve #',I2)", {c.ICURV}));
  std::string line = fit_description(c, fit.NDEG);
  screen::WRITS(2, 1, k.ITEXT, line);
  auto choice = [&](int32_t row, std::string_view key, std::string_view text) {
    screen::WRITS(row, 17, 3, k.IHILIT, key);
    screen::WRITS(row, 22, k.ITEXT, text);
  };
  // F and C are not offered for a spline, matching FITINF, which beeps at those keys.
  if (!spline) {
    choice(5, " F ", "Fit constants");
    choice(7, " C ", "Comparison of original/fit results");
  }
  choice(9, " I ", "Input X values from keyboard, see fit Y");
  choice(11, " G ", "Generate new column using values in");
  screen::WRITS(12, 22, k.ITEXT, "existing column as X values");
  screen::WRITS(15, 22, k.ITEXT, " Input choice ==> ");
  screen::SETCUR(15, 41);
}

}  // namespace

std::string fit_description(const FitCurve& c, int32_t NDEG) {
  return util::format(
      "(' X TBL/COL:',2I2,' Y TBL/COL:',2I2,' Fit type ',I1,'  Degree ',I1,'  Xaxis=',A3,"
      "'  Yaxis=',A3)",
      {c.IXTBL, c.IXCOL, c.IYTBL, c.IYCOL, c.IFTYP, NDEG, c.XTYPE, c.YTYPE});
}

void FITLST(int32_t& ICURV, const data::PlotParams& params, const data::TableStore& store,
            int32_t NCURV, int32_t& IANS) {
  const screen::HelpScreen help_screen("fitlist");
  // Clamped to at least 1, so the list always has a current line.
  NCURV = std::clamp<int32_t>(NCURV, 1, data::NCURV);
  int32_t current = std::clamp<int32_t>(ICURV, 1, NCURV);
  // The first window is the page of ten that holds the current curve: current 23 gives top 21.
  int32_t top = ((current - 1) / kListRows) * kListRows + 1;
  draw_list_frame();
  for (;;) {
    // The window scrolls only as far as needed to keep the current curve visible.
    if (current < top) top = current;
    if (current > top + kListRows - 1) top = current - kListRows + 1;
    draw_list_window(top, current, params, store, NCURV);
    // The cursor sits on the marker column of the current row.
    screen::SETCUR(kListTop + current - top, 1);
    const auto [ch, scan] = screen::GETSCN();
    int32_t step = 0;
    // 13 is Return, which selects the curve under the marker.
    if (ch == 13) {
      ICURV = current;
      IANS = current;
      return;
    }
    // 27 is Esc; both Esc and F10 keep the position in ICURV for the next entry.
    if (ch == 27 || scan == ek::F10) {
      ICURV = current;
      IANS = kLeaveList;
      return;
    }
    if (scan == ek::Up) step = -1;
    else if (scan == ek::Down) step = 1;
    else if (scan == ek::PgUp) step = -kListRows;
    else if (scan == ek::PgDn) step = kListRows;
    // A step that would leave 1 .. NCURV is refused whole. PgDn at 35 of 40 beeps instead of
    // moving to 40.
    if (step == 0 || current + step < 1 || current + step > NCURV) {
      screen::BEEP();
      continue;
    }
    current += step;
  }
}

void FITINF(const FitCurve& curve, std::span<const float> PX, std::span<const float> PY,
            int32_t N, const CurveFit& FIT, fit::StintpState& stintp, data::TableStore& store) {
  const screen::HelpScreen help_screen("fitinfo");
  // N is limited to the shorter of the two point arrays, and the Evaluator sees only those N
  // points.
  N = std::clamp<int32_t>(N, 0, static_cast<int32_t>(std::min(PX.size(), PY.size())));
  Evaluator ev(curve, PX.first(N), PY.first(N), N, FIT, stintp);
  for (;;) {
    draw_menu(curve, FIT, ev.spline());
    const auto [ch, scan] = screen::GETSCN();
    // F10 counts only as an extended key, with no character code.
    if (ch == 0 && scan == ek::F10) return;
    // Lower-case letters are folded to upper case; F and C on a spline fall through to the beep.
    char key = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    if (key == 'F' && !ev.spline()) {
      if (fit_available(ev, FIT)) show_constants(curve, FIT);
    } else if (key == 'C' && !ev.spline()) {
      if (fit_available(ev, FIT)) compare(curve, PX, PY, N, FIT, ev);
    } else if (key == 'I') {
      if (fit_available(ev, FIT)) keyboard_values(ev);
    } else if (key == 'G') {
      if (fit_available(ev, FIT)) generate_column(ev, store);
    } else {
      screen::BEEP();
    }
  }
}

}  // namespace fitinfo
