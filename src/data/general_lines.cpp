// The reading step of the general-file reader: lines skipped, numbers cut out of each
// data line as-is, by item or by column pair, and stored row by row into one table.
// Nothing is stored beyond the table's capacity: rows stop at MAXROW with a message,
// values beyond MAXCOL columns are dropped.
//
// A number is read whole or the line is not a data row: a line whose chosen items are
// not all numbers is skipped and counted, never stored in part; one whose item holds no
// value (empty, NA, NaN, -, inf) is counted as a missing value. Comment lines (#, ! or %
// first) are skipped wherever they stand. A blank line ends the read, unless the user
// asks to read on when more data follows. What was skipped (with its first line
// numbers), and where and why the read stopped, comes back in the report for the
// message rows.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "data/general_read.h"
#include "data/plain_line.h"
#include "data/report.h"
#include "screen/screen.h"

namespace data::detail {
namespace {

// Items or column pairs chosen on the set-up form: at most six.
constexpr size_t kMaxChosen = 6;
// Line numbers kept for each kind of skipped line.
constexpr size_t kLinesNamed = 3;
// Characters of an item or line quoted in the report.
constexpr size_t kQuoted = 24;

using screen::colors;

bool is_separator(char c) { return c == ' ' || c == ',' || c == '=' || c == '\t' || c == ';'; }

bool is_comment(std::string_view line) {
  size_t p = 0;
  while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
  return p < line.size() && (line[p] == '#' || line[p] == '!' || line[p] == '%');
}
bool is_blank(std::string_view line) { return std::all_of(line.begin(), line.end(), is_separator); }
// A line worth reading on for: neither a comment nor without any number.
bool holds_number(std::string_view line, bool decimal_commas) {
  if (is_comment(line)) return false;
  LineItems items;
  items.split(line, decimal_commas);
  float v = 0.0f;
  for (int32_t k = 0; k < items.count(); ++k)
    if (items.number(k, v)) return true;
  return false;
}

// A line as the screen shows it: tabs as blanks, cut to what the area holds.
std::string shown(std::string_view line, size_t width) {
  std::string s(line.substr(0, std::min(line.size(), width)));
  std::replace(s.begin(), s.end(), '\t', ' ');
  return s;
}

}  // namespace

std::string number_text(double value) {
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return ec == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

namespace {

std::string quoted(std::string_view text) {
  return "\"" + std::string(text.substr(0, kQuoted)) + (text.size() > kQuoted ? "...\"" : "\"");
}

// The file's lines with their numbers, and a look ahead past blank and comment lines
// that keeps what it read for the lines to come.
class NumberedLines {
 public:
  NumberedLines(InputLines& file, int32_t number) : file_(file), number_(number) {}

  // The next line as a view that holds until the file is next read: most lines are
  // looked at where the file holds them, not copied.
  bool next(std::string_view& line) {
    if (!ahead_.empty()) {
      current_ = std::move(ahead_.front());
      ahead_.pop_front();
      line = current_;
    } else if (!general_view(file_, line)) {
      return false;
    }
    ++number_;
    return true;
  }
  bool skip(int32_t n) {
    std::string_view line;
    for (int32_t i = 0; i < n; ++i)
      if (!next(line)) return false;
    return true;
  }
  // Whether a line with a number on it is still to come.
  bool data_ahead(bool decimal_commas) {
    for (const std::string& l : ahead_)
      if (holds_number(l, decimal_commas)) return true;
    std::string l;
    while (general_line(file_, l)) {
      ahead_.push_back(l);
      if (holds_number(l, decimal_commas)) return true;
    }
    return false;
  }
  int32_t comments_ahead() const {
    return static_cast<int32_t>(
        std::count_if(ahead_.begin(), ahead_.end(), [](const std::string& l) { return is_comment(l); }));
  }
  int32_t number() const { return number_; }
  // Lines to read in place (InputLines::whole_lines), when none read ahead are waiting;
  // each one taken is counted, and the bytes of those taken passed over at the end.
  std::string_view whole_lines() { return ahead_.empty() ? file_.whole_lines() : std::string_view(); }
  void count_line() { ++number_; }
  void pass(size_t bytes) { file_.pass(bytes); }

 private:
  InputLines& file_;
  int32_t number_;
  std::deque<std::string> ahead_;
  std::string current_;  // the line last taken when it is not the file's own
};

// A copy of a few dozen bytes, eight at a time, the last eight laid over the ones before
// (every read within the source). A memcpy of a size known to be small became a string
// instruction whose start-up was a fifth of the cost of storing an imported row.
inline void copy_short(char* to, const char* from, size_t n) {
  if (n < 8) {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
    return;
  }
  for (size_t i = 0; i + 8 < n; i += 8) std::memcpy(to + i, from + i, 8);
  std::memcpy(to + n - 8, from + n - 8, 8);
}

// The line area, rows 11..20: the last ten lines shown, the area scrolling up once it
// is full. Lines are painted only when the screen is next looked at, so a long read
// pays for ten rows, not for a scroll per line.
class LineArea {
 public:
  static constexpr size_t kRows = 10;  // the lines shown
  // A line is kept as far as the area shows it (78 columns), in place: no allocation.
  // Tabs become blanks only when painted.
  void push(std::string_view line) {
    Kept& k = last_[next_];
    k.size = std::min(line.size(), k.text.size());
    copy_short(k.text.data(), line.data(), k.size);
    next_ = next_ == last_.size() - 1 ? 0 : next_ + 1;
    ++total_;
  }
  void paint() {
    const int32_t attr = colors().IHILIT;
    if (total_ > 10) {
      for (int64_t k = total_ - 10; k < total_; ++k)
        screen::WRITS(static_cast<int32_t>(11 + k - (total_ - 10)), 1, 78, attr, last_[k % 10].view());
    } else {
      for (int64_t k = painted_; k < total_; ++k)
        screen::WRITS(static_cast<int32_t>(11 + k), 1, 78, attr, last_[k].view());
    }
    painted_ = total_;
  }

 private:
  struct Kept {
    std::array<char, 78> text;
    size_t size = 0;
    std::string view() const {
      std::string s(text.data(), size);
      std::replace(s.begin(), s.end(), '\t', ' ');
      return s;
    }
  };
  std::array<Kept, kRows> last_;
  size_t next_ = 0;  // total_ % 10, kept apart from the count so that a push divides nothing
  int64_t total_ = 0, painted_ = 0;
};

// Per stored column, the previous row's value and where its text stood on the previous
// line, which is kept whole (one copy a row, not one a value): two rows that differ in
// the file but are equal once stored lost their difference to the table's seven digits.
class PrecisionWatch {
 public:
  explicit PrecisionWatch(int32_t columns) : prev_(columns), lost_(columns, 0) {}
  // Value c of the row on `line`; `text` lies within `line`.
  // Inline, with the rare cases out of line: it runs for every value of a file.
  void see(int32_t c, float value, std::string_view text, std::string_view line, bool decimal_commas) {
    Prev& p = prev_[c];
    if (!p.held) [[unlikely]] {
      first_seen(p, text, decimal_commas);
    } else if (value == p.value) [[unlikely]] {
      compare(c, p, text, decimal_commas);
    }
    p.value = value;
    p.at = static_cast<uint32_t>(text.data() - line.data());
    p.size = static_cast<uint32_t>(text.size());
  }
  // A plain copy into a buffer that only grows: the generic string assignment cost a
  // large part of the whole read.
  void end_row(std::string_view line) {
    if (line.size() > prev_line_.size()) prev_line_.resize(std::max(line.size(), 2 * prev_line_.size()));
    std::copy(line.begin(), line.end(), prev_line_.begin());
  }
  void report(ImportReport& r) const {
    for (size_t c = 0; c < lost_.size(); ++c)
      if (lost_[c] > 0 && prev_[c].first_held)
        r.precision.push_back({static_cast<int32_t>(c + 1), lost_[c], static_cast<double>(prev_[c].first)});
  }

 private:
  struct Prev {
    uint32_t at = 0, size = 0;  // lines are at most kLongestLine long
    float value = 0.0f;
    long double first = 0.0;
    bool held = false, first_held = false;
  };
  [[gnu::noinline]] static void first_seen(Prev& p, std::string_view text, bool decimal_commas) {
    p.first_held = item_double(text, decimal_commas, p.first);
    p.held = true;
  }
  // Equal once stored: counted when the file's numbers differ.
  [[gnu::noinline]] void compare(int32_t c, const Prev& p, std::string_view text, bool decimal_commas) {
    const std::string_view before(prev_line_.data() + p.at, p.size);
    if (text == before) return;
    long double a = 0.0, b = 0.0;
    if (item_double(text, decimal_commas, a) && item_double(before, decimal_commas, b) && a != b) ++lost_[c];
  }
  std::vector<Prev> prev_;
  std::vector<int32_t> lost_;
  std::string prev_line_;
};

class LineReader {
 public:
  LineReader(InputLines& file, TableStore& store, const GeneralChoices& ch, ImportReport& report)
      : file_(file),
        lines_(file, std::max(ch.keyword_line - 1, 0)),
        s_(store),
        cells_(store.without_undo()),
        ch_(ch),
        report_(report),
        ui_(ch.interactive),
        blank_lines_(ch.blank_lines),
        row_(static_cast<size_t>(std::max(store.MAXCOL, 1))),
        texts_(row_.size()),
        watch_(static_cast<int32_t>(row_.size())),
        offsets_(row_.size(), std::nanl("")) {
    for (const ColumnOffset& o : ch.offsets)
      if (o.column >= 1 && o.column <= store.MAXCOL && !o.first) offsets_[o.column - 1] = o.value;
  }

  void run(int32_t& rows, int32_t& cols) {
    if (!skip_to_data()) {
      rows = 0;
      cols = columns_stored();
      return;
    }
    read_all();
    if (ui_) area_.paint();
    rows = rows_;
    cols = columns_stored();
    watch_.report(report_);
    for (size_t c = 0; c < offsets_.size(); ++c)
      if (!std::isnan(offsets_[c]))
        report_.offsets.emplace_back(static_cast<int32_t>(c + 1), static_cast<double>(offsets_[c]));
    report_.decimal_commas = decimal_;
    report_.as_is = ch_.mode == CutMode::AsIs;
    report_.no_number = ch_.mode == CutMode::AsIs && per_line_ == 0;
  }

  BlankLines blank_lines() const { return blank_lines_; }

 private:
  int32_t columns_stored() const {
    int32_t n = ch_.mode == CutMode::AsIs    ? per_line_
                : ch_.mode == CutMode::Items ? static_cast<int32_t>(ch_.items.size())
                                             : static_cast<int32_t>(ch_.pairs.size());
    return std::min(n, s_.MAXCOL);
  }

  bool skip_to_data() {
    to_keyword_line(file_, ch_.keyword_line);
    if (lines_.skip(ch_.skip_before)) return true;
    if (ui_) {
      screen::CLS();
      free_line({" *** PROGRAM ERROR - trying to skip lines."});
      screen::HITKEY();
    }
    stop("the file ends within the lines to skip");
    return false;
  }

  // Reads to the end of the file, a blank line the user stops at, or a line in error.
  void read_all() {
    if (ui_) screen::FILBOX(11, 20, 1, 78, ' ', colors().IBACK);
    std::string_view line;
    for (;;) {
      if (plain_rows() && ch_.skip_after == 0 && read_plain_run() == Outcome::Stop) return;
      if (!lines_.next(line)) break;
      const Outcome o = read_line(line);
      if (o == Outcome::Stop) return;
      if (o == Outcome::Passed) continue;
      if (!lines_.skip(ch_.skip_after)) break;
    }
    if (file_.trouble() == InputLines::Trouble::LineTooLong) {
      refuse_at(lines_.number() + 1, {" Line too long on line "},
                "longer than " + std::to_string(kLongestLine) + " characters");
      return;
    }
    if (ch_.mode == CutMode::AsIs && per_line_ == 0 && rows_ == 0 && ui_) {
      area_.paint();
      message(util::free_form({" End of file encountered trying to read first line"}).front());
    }
  }

  // At a blank line: true to read on. With no data after it the read is simply complete;
  // otherwise the user is asked once, and "Y" reads every further block.
  bool past_blank_line() {
    if (blank_lines_ == BlankLines::ReadOn) return true;
    const int32_t at = lines_.number();
    if (!lines_.data_ahead(decimal_)) {
      report_.comments += lines_.comments_ahead();  // read no further, but still counted
      return false;
    }
    if (blank_lines_ == BlankLines::Ask && ui_) {
      area_.paint();
      const screen::ColorSet& c = colors();
      std::string q = " Blank line at line " + std::to_string(at) + " - read on past blank lines (Y/N)? ";
      screen::FILBOX(21, 21, 1, 78, ' ', c.IBACK);
      screen::WRITS(21, 1, c.IHILIT, q);
      screen::SETCUR(21, 1 + static_cast<int32_t>(q.size()));
      const char ans = screen::ASKYN();
      screen::FILBOX(21, 21, 1, 78, ' ', c.IBACK);
      blank_lines_ = ans == 'Y' ? BlankLines::ReadOn : BlankLines::Stop;
    } else if (blank_lines_ == BlankLines::Ask) {
      blank_lines_ = BlankLines::ReadOn;
    }
    if (blank_lines_ == BlankLines::ReadOn) return true;
    stop_at(at, "blank line, more data after it");
    return false;
  }

  // Passed: a comment or blank line, after which no lines are skipped.
  enum class Outcome { Stored, Skipped, Stop, Passed };

  // Rows of plain numbers one after another where the file's block holds them whole:
  // each line cut and read in place, without the way through the line reader a line
  // takes on its own. Ends at the first line that is anything else (left to be read the
  // general way) or at the end of the block; Stop when the table is full.
  // The line area shows only the last ten lines read, so a run echoes its last ten when
  // it ends (or before the message of a full table), not every line.
  Outcome read_plain_run() {
    const std::string_view run = lines_.whole_lines();
    const size_t longest = file_.limit();
    size_t used = 0;
    Outcome o = Outcome::Stored;
    Recent recent;
    while (used < run.size() && o != Outcome::Stop) {
      const char* const start = run.data() + used;
      const auto* end = static_cast<const char*>(std::memchr(start, '\n', run.size() - used));
      std::string_view line(start, static_cast<size_t>(end - start));
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.size() > longest || plain_numbers(line, decimal_, row_, texts_) != per_line_) break;
      lines_.count_line();
      used = static_cast<size_t>(end + 1 - run.data());
      if (rows_ >= s_.MAXROW) echo(recent);
      o = store(line, per_line_, false);
      if (o == Outcome::Stored) recent.keep(line);
    }
    echo(recent);
    lines_.pass(used);
    return o;
  }
  // The last lines of a run, as views of the block, which holds until the run ends.
  struct Recent {
    std::array<std::string_view, LineArea::kRows> lines;
    size_t count = 0;
    void keep(std::string_view line) { lines[count++ % lines.size()] = line; }
  };
  void echo(Recent& r) {
    if (ui_)
      for (size_t k = r.count > r.lines.size() ? r.count - r.lines.size() : 0; k < r.count; ++k)
        area_.push(r.lines[k % r.lines.size()]);
    r.count = 0;
  }

  // Once the first row has set the shape of a line of values only, a line of as many
  // plain numbers is such a row whatever else holds: no comment, no blank line, nothing
  // to decide. Every other line goes the general way.
  Outcome read_line(std::string_view line) {
    if (plain_rows()) {
      const int32_t n = plain_numbers(line, decimal_, row_, texts_);
      if (n == per_line_) return store(line, n);
    }
    if (is_comment(line)) {
      ++report_.comments;
      return Outcome::Passed;
    }
    if (is_blank(line)) {
      if (!past_blank_line()) return Outcome::Stop;
      ++report_.blanks;
      return Outcome::Passed;
    }
    if (!decided_ && holds_digit(line)) {
      decided_ = true;
      decimal_ = decimal_comma_line(line);
    }
    if (report_.first_line == 0) {
      report_.first_line = lines_.number();
      report_.first_text = std::string(line.substr(0, std::min(line.size(), kQuoted * 2)));
    }
    const Outcome o = ch_.mode == CutMode::AsIs    ? as_is(line)
                      : ch_.mode == CutMode::Items ? by_items(line)
                                                   : by_columns(line);
    if (o == Outcome::Skipped && rows_ == 0 && ch_.mode != CutMode::Columns) keep_heading(line);
    return o;
  }

  // Whether a line of plain numbers is a row as it stands: mode 1 past its first row,
  // without labels, within the table's columns.
  bool plain_rows() const {
    return ch_.plain_lines && ch_.mode == CutMode::AsIs && rows_ > 0 && labels_.empty() &&
           per_line_ <= static_cast<int32_t>(row_.size());
  }

  // Mode 1. The first line that holds a number sets what every line must look like:
  // its count of items, which of them are numbers (the values of a row) and the text of
  // the others, taken for labels (dates, names: text that may change from line to line).
  // A later line with another count of items stops the read. A label whose place holds
  // a number on a later line becomes a value from then on, and the rows read before,
  // which hold text there, are dropped and counted as not numeric. A line with text
  // where a value belongs is skipped.
  Outcome as_is(std::string_view line) {
    items_.split(line, decimal_);
    if (per_line_ == 0) return first_line(line);
    if (items_.count() != static_cast<int32_t>(shape_.size())) {
      if (ui_) area_.push(line);
      refuse({" Number of columns changed ??? "},
             std::to_string(items_.count()) + " items, " + std::to_string(shape_.size()) + " expected");
      return Outcome::Stop;
    }
    float x = 0.0f;
    for (size_t j = 0; j < labels_.size(); ++j) {
      const int32_t k = labels_[j];
      if (items_[k] != shape_[k].text && items_.number(k, x)) {
        drop_label(k);
        --j;  // drop_label took k out of the labels
      }
    }
    int32_t n = 0;
    for (int32_t k : values_) {
      if (!take(k, n)) return Outcome::Skipped;
      ++n;
    }
    return store(line, n);
  }

  // The places of the labels and of the values on a line, in order.
  void index_shape() {
    labels_.clear();
    values_.clear();
    for (int32_t k = 0; k < static_cast<int32_t>(shape_.size()); ++k) (shape_[k].label ? labels_ : values_).push_back(k);
  }

  // Item k as value n of the row; false (the line counted) when it is no number.
  // Inline, with the rare case out of line: it runs for every value of a file.
  bool take(int32_t k, int32_t n) {
    float x = 0.0f;
    if (!items_.number(k, x)) [[unlikely]]
      return no_value(k);
    if (n < static_cast<int32_t>(row_.size())) {
      row_[n] = x;
      texts_[n] = items_[k];
    }
    return true;
  }
  [[gnu::noinline]] bool no_value(int32_t k) {
    if (items_.missing(k)) note_missing();
    else note_not_numeric(k);
    return false;
  }

  void note_missing() {
    ++report_.missing;
    if (report_.missing_lines.size() < kLinesNamed) report_.missing_lines.push_back(lines_.number());
  }
  void note_not_numeric(int32_t k) {
    ++report_.not_numeric;
    if (report_.not_numeric_lines.size() < kLinesNamed) report_.not_numeric_lines.push_back(lines_.number());
    if (report_.bad_item == 0) {
      report_.bad_item = k + 1;
      report_.bad_text = std::string(items_[k].substr(0, std::min(items_[k].size(), kQuoted + 1)));
    }
  }

  void drop_label(int32_t k) {
    shape_[k].label = false;
    index_shape();
    ++per_line_;
    report_.not_numeric += rows_;
    for (int32_t i = 0; i < std::min<int32_t>(rows_, kLinesNamed); ++i)
      if (report_.not_numeric_lines.size() < kLinesNamed) report_.not_numeric_lines.push_back(row_lines_[i]);
    std::sort(report_.not_numeric_lines.begin(), report_.not_numeric_lines.end());
    rows_ = 0;
    show_per_line();
  }

  void show_per_line() {
    if (ui_) screen::WRITS(22, 62, 12, colors().ICAPT, int_text(per_line_, 2) + " vals/line");
  }

  // The first line with a number on it: numbers and missing values are the row's
  // values, other items its labels. A last item left empty by a separator at the line's
  // end is no value: many programs end every line so.
  Outcome first_line(std::string_view line) {
    shape_.assign(items_.count(), Slot{});
    float x = 0.0f;
    bool any_number = false;
    for (int32_t k = 0; k < items_.count(); ++k) {
      const bool number = items_.number(k, x);
      any_number = any_number || number;
      const bool trailing = k + 1 == items_.count() && items_.ends_in_separator();
      if (number || (items_.missing(k) && !trailing)) continue;
      shape_[k].label = true;
      shape_[k].text = items_[k];
    }
    if (!any_number) {  // a heading: no number on it
      ++report_.not_numeric;
      if (report_.not_numeric_lines.size() < kLinesNamed) report_.not_numeric_lines.push_back(lines_.number());
      return Outcome::Skipped;
    }
    index_shape();
    per_line_ = static_cast<int32_t>(values_.size());
    show_per_line();
    int32_t n = 0;
    for (int32_t k : values_) {
      if (!take(k, n)) return Outcome::Skipped;
      ++n;
    }
    return store(line, n, false);  // the first line is not echoed in the line area
  }

  // Mode 2: the chosen items as written, wherever they stand on the line.
  Outcome by_items(std::string_view line) {
    // The form gives one to six items; a caller that gives none or more than the table's
    // columns must not write past the row.
    if (ch_.items.empty() || ch_.items.size() > row_.size()) return Outcome::Stop;
    items_.split(line, decimal_);
    const int32_t wanted = *std::max_element(ch_.items.begin(), ch_.items.end());
    if (items_.count() < wanted) {
      refuse({" Not enough items on line "},
             std::to_string(items_.count()) + " items, item " + std::to_string(wanted) + " wanted");
      return Outcome::Stop;
    }
    for (size_t k = 0; k < ch_.items.size(); ++k)
      if (!take(ch_.items[k] - 1, static_cast<int32_t>(k))) return Outcome::Skipped;
    return store(line, static_cast<int32_t>(ch_.items.size()));
  }

  // Mode 3: a fixed-width field that is not one whole number is an error in the file.
  // Columns count as the screen shows them: a tab is one blank.
  Outcome by_columns(std::string_view line) {
    if (ch_.pairs.size() > std::min(kMaxChosen, row_.size())) return Outcome::Stop;
    std::string text = shown(line, kGeneralLine);
    text.resize(kGeneralLine, ' ');
    for (size_t k = 0; k < ch_.pairs.size(); ++k) {
      auto [first, last] = ch_.pairs[k];
      std::string& field = fields_[k];
      field = text.substr(first - 1, last - first + 1);
      field.resize(15, ' ');
      int32_t end = 0, st = 0;
      screen::GETVAL(field, 1, 15, end, row_[k], st);
      if (st != 0) {
        refuse({" Error reading value in the ", static_cast<int32_t>(k + 1), " pair. "},
               "columns " + std::to_string(first) + "-" + std::to_string(last) + " " + scan_trouble(st));
        return Outcome::Stop;
      }
      const size_t b = field.find_first_not_of(' ');
      texts_[k] = std::string_view(field).substr(b == std::string::npos ? 0 : b, end > 0 ? end - static_cast<int32_t>(b) : 0);
    }
    return store(line, static_cast<int32_t>(ch_.pairs.size()));
  }

  static std::string scan_trouble(int32_t status) {
    switch (status) {
      case 1: return "exponent without digits";
      case 3: return "blank";
      case 4: return "two decimal points";
      case 6: return "beyond the range of a real";
      default: return "not a number";
    }
  }

  // Stores row_[0..n) as the next row, shown in the line area when `echo`.
  Outcome store(std::string_view line, int32_t n, bool echo = true) {
    if (!room_for_row()) return Outcome::Stop;
    if (rows_ == 0) take_headings(line);
    if (rows_ < static_cast<int32_t>(kLinesNamed)) row_lines_[rows_] = lines_.number();
    store_row(line, n);
    if (ui_ && echo) area_.push(line);
    return Outcome::Stored;
  }

  bool room_for_row() {
    if (rows_ < s_.MAXROW) return true;
    if (ui_) {
      area_.paint();
      screen::FILBOX(22, 22, 1, 78, ' ', colors().IBACK);
      screen::SETCUR(22, 1);
      free_line({" Too many rows of data.  Use F1 on Main Menu to increase."});
      free_line({" Data read so far is stored in table."});
      screen::HITKEY();
    }
    stop("the table is full");
    return false;
  }

  // Stores row_[0..n) (within the table's columns) as the next row; an offset column
  // is stored less its offset, taken from the file's own digits. Values cut out by items
  // are watched for the digits they lose.
  void store_row(std::string_view line, int32_t n) {
    ++rows_;
    const int32_t cols = std::min(n, s_.MAXCOL);
    const bool watched = ch_.mode != CutMode::Columns;
    for (int32_t c = 0; c < cols; ++c)
      if ((ch_.offsets.empty() || !offset_value(c, row_[c])) && watched)
        watch_.see(c, row_[c], texts_[c], line, decimal_);
    cells_.set_row(ch_.table, rows_, std::span<const float>(row_.data(), static_cast<size_t>(cols)));
    if (watched) watch_.end_row(line);
  }

  // Column c's value less its offset (the first value read sets a "first" offset); false
  // for a column without one.
  bool offset_value(int32_t c, float& v) {
    const bool wants = std::any_of(ch_.offsets.begin(), ch_.offsets.end(),
                                   [&](const ColumnOffset& o) { return o.column == c + 1; });
    if (!wants) return false;
    long double x = 0.0;
    if (!item_double(texts_[c], decimal_, x)) x = v;
    if (std::isnan(offsets_[c])) offsets_[c] = x;
    v = static_cast<float>(x - offsets_[c]);
    return true;
  }

  // A line skipped before the first row: the candidate for the column headings.
  void keep_heading(std::string_view line) {
    heading_ = line;
    heading_line_ = lines_.number();
  }

  // The last line skipped before the first row names the columns when it holds as many
  // text items as this row has items (mode 1: or values); its items at the places the
  // values come from become the headings.
  void take_headings(std::string_view) {
    if (heading_line_ == 0) return;
    const int32_t line_items = items_.count();
    LineItems head;
    head.split(heading_, decimal_);
    std::vector<int32_t> places;
    if (ch_.mode == CutMode::Items) {
      if (head.count() != line_items) return;
      for (int32_t item : ch_.items) places.push_back(item - 1);
    } else if (head.count() == line_items) {
      for (int32_t k = 0; k < line_items; ++k)
        if (!shape_[k].label) places.push_back(k);
    } else if (head.count() == per_line_) {
      for (int32_t k = 0; k < per_line_; ++k) places.push_back(k);
    } else {
      return;
    }
    float x = 0.0f;
    for (int32_t k = 0; k < head.count(); ++k)
      if (head.number(k, x)) return;  // numbers are no names
    report_.headings.clear();
    for (int32_t k : places) {
      std::string_view name = head[k];
      if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
      report_.headings.emplace_back(name.substr(0, std::min<size_t>(name.size(), 12)));
    }
    report_.heading_line = heading_line_;
    // The heading line is no skipped line.
    --report_.not_numeric;
    auto& named = report_.not_numeric_lines;
    named.erase(std::remove(named.begin(), named.end(), heading_line_), named.end());
    if (report_.not_numeric == 0) {
      report_.bad_item = 0;
      report_.bad_text.clear();
    }
  }

  // A refusal: the line number and the reason on row 21, the message itself as a
  // free-form record on row 22 (a message that ends "on line " gets the number too);
  // both rows are cleared first.
  void refuse(std::initializer_list<util::Item> text, const std::string& why) {
    refuse_at(lines_.number(), text, why);
  }
  void refuse_at(int32_t line, std::initializer_list<util::Item> text, const std::string& why) {
    stop_at(line, why);
    if (!ui_) return;
    area_.paint();
    const std::string number = std::to_string(line);
    std::string record = util::free_form(text).front();
    if (record.ends_with(" line ")) record += number;
    const screen::ColorSet& c = colors();
    screen::FILBOX(21, 21, 1, 78, ' ', c.IBACK);
    screen::WRITS(21, 1, 78, c.IHILIT, " Line " + number + ": " + why);
    message(record);
    screen::FILBOX(21, 21, 1, 78, ' ', c.IBACK);
  }

  void message(const std::string& text) {
    screen::FILBOX(22, 22, 1, 78, ' ', colors().IBACK);
    screen::SETCUR(22, 1);
    screen::console_line(text);
    screen::HITKEY();
  }

  void stop(const std::string& why) { stop_at(lines_.number(), why); }
  void stop_at(int32_t line, const std::string& why) {
    report_.stop_line = line;
    report_.stop_reason = why;
  }

  struct Slot {
    bool label = false;
    std::string text;  // a label's text
  };

  InputLines& file_;
  NumberedLines lines_;
  const TableStore& s_;
  TableWriter cells_;  // the file fills a table of its own: nothing to keep
  const GeneralChoices& ch_;
  ImportReport& report_;
  const bool ui_;
  BlankLines blank_lines_;
  LineArea area_;
  LineItems items_;
  std::vector<float> row_;              // the row being read, one value per stored column
  std::vector<std::string_view> texts_;  // and each value as the file writes it
  std::array<std::string, kMaxChosen> fields_;  // mode 3: the fields cut out
  PrecisionWatch watch_;
  std::vector<long double> offsets_;  // per column; NaN: none (yet)
  std::vector<Slot> shape_;      // mode 1: per item, a value or a label
  std::vector<int32_t> labels_, values_;  // mode 1: the places of each kind
  std::string heading_;
  int32_t heading_line_ = 0;
  std::array<int32_t, kLinesNamed> row_lines_{};  // the lines of the first rows stored
  int32_t rows_ = 0, per_line_ = 0;
  bool decided_ = false, decimal_ = false;
};

// The precision question on the message rows: true to store the columns less their
// first values.
bool ask_offsets(const std::vector<ImportReport::Precision>& lost) {
  std::string columns, first;
  for (size_t k = 0; k < lost.size(); ++k)
    columns += (k == 0 ? "" : k + 1 == lost.size() ? " and " : ", ") + std::to_string(lost[k].column);
  std::string q = lost.size() == 1 ? " Column " + columns + " keeps only 7 digits - subtract its first value " +
                                         number_text(lost[0].first) + " (Y/N)? "
                                   : " Columns " + columns + " keep only 7 digits - subtract their first values (Y/N)? ";
  const screen::ColorSet& c = colors();
  screen::FILBOX(21, 21, 1, 78, ' ', c.IBACK);
  screen::WRITS(21, 1, 78, c.IHILIT, q);
  screen::SETCUR(21, 1 + static_cast<int32_t>(std::min<size_t>(q.size(), 78)));
  const char ans = screen::ASKYN();
  screen::FILBOX(21, 21, 1, 78, ' ', c.IBACK);
  return ans == 'Y';
}

}  // namespace

// A byte-order mark is no part of the line a person reads.
bool general_line(InputLines& file, std::string& line) {
  std::string_view view;
  if (!general_view(file, view)) return false;
  if (view.data() != line.data()) line.assign(view);
  return true;
}

void to_keyword_line(InputLines& file, int32_t keyword_line) {
  file.rewind();
  std::string line;
  for (int32_t i = 1; i < keyword_line; ++i)
    if (!general_line(file, line)) return;
}

std::unique_ptr<InputLines> lines_with_cr_ends(InputLines& file) {
  // The whole of a file of CR-ended lines is one line to the reader, so the first line
  // tells, read with room for a file of that kind.
  constexpr size_t kLargestCrFile = size_t{64} << 20;
  file.set_limit(kLargestCrFile, false);
  file.rewind();
  std::string line, text;
  if (file.next_line(line) && line.find('\r') != std::string::npos) {
    do {
      text += line;
      text += '\n';
    } while (file.next_line(line));
    std::replace(text.begin(), text.end(), '\r', '\n');
  }
  file.set_limit(kLongestLine, false);
  file.rewind();
  if (text.empty()) return nullptr;
  auto lines = std::make_unique<InputLines>(std::move(text));
  lines->set_limit(kLongestLine, false);
  return lines;
}

void read_general_lines(InputLines& file, TableStore& store, const GeneralChoices& choices,
                        int32_t& rows, int32_t& cols, ImportReport& report) {
  LineReader first(file, store, choices, report);
  first.run(rows, cols);
  if (!choices.interactive || report.precision.empty() || !choices.offsets.empty()) return;
  if (!ask_offsets(report.precision)) return;
  // Read again, as the user answered the first time, each column less its first value.
  GeneralChoices again = choices;
  again.interactive = false;
  again.blank_lines = first.blank_lines() == BlankLines::ReadOn ? BlankLines::ReadOn : BlankLines::Stop;
  for (const ImportReport::Precision& p : report.precision) again.offsets.push_back({p.column, true, 0.0});
  ImportReport second;
  LineReader(file, store, again, second).run(rows, cols);
  report = std::move(second);
}

}  // namespace data::detail

namespace data {

int32_t count_items(std::string_view line) {
  if (detail::is_blank(line)) return 0;
  detail::LineItems items;
  items.split(line, false);
  return items.count();
}

namespace {

// Line numbers as "line 3" or "lines 3, 4, 9" ("..." when more were skipped), the first
// `named` of them.
std::string line_list(const std::vector<int32_t>& lines, int32_t count, size_t named) {
  if (lines.empty()) return "";
  const size_t n = std::min(lines.size(), named);
  std::string s = n == 1 && count == 1 ? ": line " : ": lines ";
  for (size_t k = 0; k < n; ++k) s += (k == 0 ? "" : ", ") + std::to_string(lines[k]);
  if (count > static_cast<int32_t>(n)) s += ", ...";
  return s;
}

// Phrases joined by "; " and broken between words onto rows of at most `width` columns.
std::vector<std::string> flow(const std::vector<std::string>& phrases, size_t width) {
  std::string text;
  for (const std::string& p : phrases) text += (text.empty() ? "" : "; ") + p;
  std::vector<std::string> rows;
  while (text.size() > width) {
    size_t cut = text.rfind(' ', width);
    if (cut == std::string::npos || cut == 0) cut = width;
    rows.push_back(text.substr(0, cut));
    text.erase(0, cut + (text[cut] == ' ' ? 1 : 0));
  }
  if (!text.empty()) rows.push_back(text);
  return rows;
}

// The summary naming up to `named` lines of each kind skipped.
std::vector<std::string> summary_rows(int32_t t, int32_t rows, int32_t cols, const ImportReport& r, size_t named) {
  constexpr size_t kWidth = 78;  // a message row
  std::vector<std::string> first{std::to_string(rows) + (rows == 1 ? " row x " : " rows x ") + std::to_string(cols) +
                                 (cols == 1 ? " column" : " columns") + " read into table " + std::to_string(t)};
  if (r.decimal_commas) first.push_back("decimal commas");
  if (r.heading_line > 0) first.push_back("headings from line " + std::to_string(r.heading_line));
  for (const auto& [column, value] : r.offsets)
    first.push_back("column " + std::to_string(column) + " less " + detail::number_text(value));
  std::vector<std::string> rest;
  std::string skipped;
  auto add = [&](int32_t n, const char* what, const std::string& where) {
    if (n == 0) return;
    skipped += (skipped.empty() ? "" : ", ") + std::to_string(n) + " " + what + where;
  };
  std::string bad = line_list(r.not_numeric_lines, r.not_numeric, named);
  if (!bad.empty() && r.bad_item > 0)
    bad += " (item " + std::to_string(r.bad_item) + " " + detail::quoted(r.bad_text) + ")";
  add(r.comments, "comment", "");
  add(r.missing, "missing value", line_list(r.missing_lines, r.missing, named));
  add(r.not_numeric, "not numeric", bad);
  add(r.blanks, "blank", "");
  if (!skipped.empty()) rest.push_back("Lines skipped: " + skipped);
  if (r.stop_line > 0 || !r.stop_reason.empty()) {
    std::string stop = "stopped at line " + std::to_string(r.stop_line) + ": " + r.stop_reason;
    rest.push_back(rest.empty() ? "Read " + stop : stop);
  }
  if (rows == 0 && r.no_number && r.first_line > 0)
    rest.push_back("no number read: line " + std::to_string(r.first_line) + " holds " + detail::quoted(r.first_text));
  else if (rows == 0 && r.as_is && r.not_numeric > 0)
    rest.push_back("choose items (mode 2)");
  for (const ImportReport::Precision& p : r.precision)
    rest.push_back("column " + std::to_string(p.column) + ": " + std::to_string(p.rows) +
                   (p.rows == 1 ? " row lost its difference" : " rows lost their differences") + " (7 digits kept)");
  // Two message rows: the counts, then the rest; when that takes more rows, all of it
  // flows on from the first.
  std::vector<std::string> out = flow(first, kWidth);
  for (std::string& row : flow(rest, kWidth)) out.push_back(std::move(row));
  if (out.size() <= 2) return out;
  first.insert(first.end(), rest.begin(), rest.end());
  return flow(first, kWidth);
}

}  // namespace

// Two rows show under the menu: when the summary takes more, each kind of skipped line
// names only its first line.
std::vector<std::string> import_summary(int32_t t, int32_t rows, int32_t cols, const ImportReport& r) {
  if (rows == 0 && cols == 0 && r.comments + r.not_numeric + r.blanks + r.missing == 0 && r.stop_line == 0 &&
      r.stop_reason.empty())
    return {"Nothing read: table " + std::to_string(t) + " is empty"};
  std::vector<std::string> out = summary_rows(t, rows, cols, r, 3);
  return out.size() <= 2 ? out : summary_rows(t, rows, cols, r, 1);
}

}  // namespace data
