// The reading step of the general-file reader: lines skipped, numbers cut out of each
// data line as-is, by item or by column pair, and stored row by row into one table.
// Nothing is stored beyond the table's capacity: rows stop at MAXROW with a message,
// values beyond MAXCOL columns are dropped.
//
// A number is read whole or the line is not a data row: a line whose chosen items are
// not all numbers is skipped and counted, never stored in part. Comment lines (#, ! or
// % first) are skipped wherever they stand. A blank line ends the read, unless the user
// asks to read on when more data follows. What was skipped, and where and why the read
// stopped, comes back in the report for the message row.
#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "data/general_read.h"
#include "data/report.h"
#include "screen/screen.h"

namespace data::detail {
namespace {

// Items or column pairs chosen on the set-up form: at most six.
constexpr size_t kMaxChosen = 6;

using screen::colors;

// Blank, comma, equals sign or tab, as one test on a bit mask.
constexpr uint64_t kSeparators =
    uint64_t{1} << ' ' | uint64_t{1} << ',' | uint64_t{1} << '=' | uint64_t{1} << '\t';
bool is_separator(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 64 && (kSeparators >> u & 1) != 0;
}

// The items of a line as written: runs of characters other than blank, comma, equals
// sign and tab. A line of 127 characters holds at most 64. Items are kept as places in
// the line, left uninitialised beyond the count, so splitting a line costs no clearing.
// An item that is a plain number is converted as the line is split, so that its
// characters are looked at once; number() reads any other item whole.
class LineItems {
 public:
  explicit LineItems(std::string_view line) : line_(line) {
    const char* const text = line.data();
    const char* const end = text + std::min(line.size(), kGeneralLine);
    const char* p = text;
    while (n_ < kMax) {
      while (p < end && is_separator(*p)) ++p;
      if (p >= end) break;
      const char* const first = p;
      const char* const stop = screen::scan_exact_number(p, end, value_[n_]);
      if (stop && (stop == end || is_separator(*stop))) {
        p = stop;
        converted_ |= uint64_t{1} << n_;
      } else {
        while (p < end && !is_separator(*p)) ++p;
      }
      start_[n_] = static_cast<uint8_t>(first - text);
      length_[n_] = static_cast<uint8_t>(p - first);
      ++n_;
    }
  }
  int32_t count() const { return n_; }
  std::string_view operator[](int32_t k) const { return line_.substr(start_[k], length_[k]); }  // 0-based
  // Item k (0-based) as read_item reads it.
  bool number(int32_t k, float& value) const {
    if ((converted_ >> k & 1) == 0) return screen::read_item((*this)[k], value);
    value = value_[k];
    return true;
  }

 private:
  static constexpr int32_t kMax = kGeneralLine / 2 + 1;
  static_assert(kMax <= 64, "one bit per item in converted_");
  std::string_view line_;
  uint8_t start_[kMax];
  uint8_t length_[kMax];
  float value_[kMax];
  uint64_t converted_ = 0;
  int32_t n_ = 0;
};

bool is_comment(std::string_view line) {
  size_t p = 0;
  while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
  return p < line.size() && (line[p] == '#' || line[p] == '!' || line[p] == '%');
}
bool is_blank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return is_separator(c); });
}
// A line worth reading on for: neither a comment nor without any number.
bool holds_number(std::string_view line) {
  if (is_comment(line)) return false;
  LineItems items(line);
  float v = 0.0f;
  for (int32_t k = 0; k < items.count(); ++k)
    if (items.number(k, v)) return true;
  return false;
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
    } else if (!general_view(file_, line, current_)) {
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
  bool data_ahead() {
    for (const std::string& l : ahead_)
      if (holds_number(l)) return true;
    std::string l;
    while (general_line(file_, l)) {
      ahead_.push_back(l);
      if (holds_number(l)) return true;
    }
    return false;
  }
  int32_t comments_ahead() const {
    return static_cast<int32_t>(
        std::count_if(ahead_.begin(), ahead_.end(), [](const std::string& l) { return is_comment(l); }));
  }
  int32_t number() const { return number_; }

 private:
  InputLines& file_;
  int32_t number_;
  std::deque<std::string> ahead_;
  std::string current_;  // the line last taken when it is not the file's own
};

// The line area, rows 11..20: the last ten lines shown, the area scrolling up once it
// is full. Lines are painted only when the screen is next looked at, so a long read
// pays for ten rows, not for a scroll per line.
class LineArea {
 public:
  // A line is kept as far as the area shows it (78 columns), in place: no allocation.
  void push(std::string_view line) {
    Kept& k = last_[total_ % 10];
    k.size = std::min(line.size(), k.text.size());
    std::copy_n(line.data(), k.size, k.text.data());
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
    std::string_view view() const { return {text.data(), size}; }
  };
  std::array<Kept, 10> last_;
  int64_t total_ = 0, painted_ = 0;
};

class LineReader {
 public:
  LineReader(InputLines& file, TableStore& store, const GeneralChoices& ch, ImportReport& report)
      : file_(file), lines_(file, std::max(ch.keyword_line - 1, 0)), s_(store), ch_(ch), report_(report) {}

  void run(int32_t& rows, int32_t& cols) {
    if (!skip_to_data()) {
      rows = 0;
      cols = columns_stored();
      return;
    }
    read_all();
    area_.paint();
    rows = rows_;
    cols = columns_stored();
  }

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
    screen::CLS();
    free_line({" *** PROGRAM ERROR - trying to skip lines."});
    screen::HITKEY();
    stop("the file ends within the lines to skip");
    return false;
  }

  // Reads to the end of the file, a blank line the user stops at, or a line in error.
  void read_all() {
    screen::FILBOX(11, 20, 1, 78, ' ', colors().IBACK);
    std::string_view line;
    while (lines_.next(line)) {
      if (is_comment(line)) {
        ++report_.comments;
        continue;
      }
      if (is_blank(line)) {
        if (!past_blank_line()) return;
        ++report_.blanks;
        continue;
      }
      Outcome o = ch_.mode == CutMode::AsIs ? as_is(line) : ch_.mode == CutMode::Items ? by_items(line) : by_columns(line);
      if (o == Outcome::Stop) return;
      if (o == Outcome::Skipped) ++report_.not_numeric;
      if (!lines_.skip(ch_.skip_after)) return;
    }
    if (ch_.mode == CutMode::AsIs && per_line_ == 0 && rows_ == 0) {
      area_.paint();
      message(util::free_form({" End of file encountered trying to read first line"}).front());
    }
  }

  // At a blank line: true to read on. With no data after it the read is simply complete;
  // otherwise the user is asked once, and "Y" reads every further block.
  bool past_blank_line() {
    if (read_on_) return true;
    const int32_t at = lines_.number();
    if (!lines_.data_ahead()) {
      report_.comments += lines_.comments_ahead();  // read no further, but still counted
      return false;
    }
    area_.paint();
    const screen::ColorSet& c = colors();
    std::string q = " Blank line at line " + std::to_string(at) + " - read on past blank lines (Y/N)? ";
    screen::FILBOX(21, 21, 1, 78, ' ', c.IBACK);
    screen::WRITS(21, 1, c.IHILIT, q);
    screen::SETCUR(21, 1 + static_cast<int32_t>(q.size()));
    const char ans = screen::ASKYN();
    screen::FILBOX(21, 21, 1, 78, ' ', c.IBACK);
    read_on_ = ans == 'Y';
    if (!read_on_) stop_at(at, "blank line, more data after it");
    return read_on_;
  }

  enum class Outcome { Stored, Skipped, Stop };

  // Mode 1. The first line that holds a number sets what every line must look like:
  // its count of items, which of them are numbers (the values of a row) and the text of
  // the others, taken for labels. A later line with another count of items stops the
  // read. Labels hold only while every line repeats them: a line that differs at one
  // makes that item a value from then on, and the rows read before, which hold text
  // there, are dropped and counted as not numeric. A line with text where a value
  // belongs is skipped.
  Outcome as_is(std::string_view line) {
    LineItems items(line);
    if (per_line_ == 0) return first_line(items);
    if (items.count() != static_cast<int32_t>(shape_.size())) {
      area_.push(line);
      area_.paint();
      refuse({" Number of columns changed ??? "},
             std::to_string(items.count()) + " items, " + std::to_string(shape_.size()) + " expected");
      return Outcome::Stop;
    }
    for (int32_t k = 0; k < items.count(); ++k)
      if (!shape_[k].empty() && items[k] != shape_[k]) drop_label(k);
    std::array<float, kMaxScan> v{};
    int32_t n = 0;
    for (int32_t k = 0; k < items.count(); ++k) {
      if (!shape_[k].empty()) continue;
      float x = 0.0f;
      if (!items.number(k, x)) return Outcome::Skipped;
      if (n < kMaxScan) v[n++] = x;
    }
    return store(line, v.data(), n);
  }

  void drop_label(int32_t k) {
    shape_[k].clear();
    ++per_line_;
    report_.not_numeric += rows_;
    rows_ = 0;
    show_per_line();
  }

  void show_per_line() { screen::WRITS(22, 62, 12, colors().ICAPT, int_text(per_line_, 2) + " vals/line"); }

  Outcome first_line(const LineItems& items) {
    std::array<float, kMaxScan> v{};
    int32_t n = 0;
    shape_.assign(items.count(), std::string());
    for (int32_t k = 0; k < items.count(); ++k) {
      float x = 0.0f;
      if (!items.number(k, x)) shape_[k] = items[k];
      else if (++per_line_ <= kMaxScan) v[n++] = x;
    }
    if (per_line_ == 0) return Outcome::Skipped;  // a heading: no number on it
    show_per_line();
    if (!room_for_row()) return Outcome::Stop;
    store_row(v.data(), n);
    return Outcome::Stored;
  }

  // Mode 2: the chosen items as written; only the first kMaxScan items of a line are read.
  Outcome by_items(std::string_view line) {
    LineItems items(line);
    // The form gives one to six items; a caller that gives none or more must not read
    // past the row below.
    if (ch_.items.empty() || ch_.items.size() > kMaxChosen) return Outcome::Stop;
    const int32_t held = std::min(items.count(), kMaxScan);
    const int32_t wanted = *std::max_element(ch_.items.begin(), ch_.items.end());
    if (held < wanted) {
      std::string why = items.count() > kMaxScan
                            ? "item " + std::to_string(wanted) + " wanted, only " + std::to_string(kMaxScan) + " are read"
                            : std::to_string(items.count()) + " items, item " + std::to_string(wanted) + " wanted";
      refuse({" Not enough items on line "}, why);
      return Outcome::Stop;
    }
    std::array<float, kMaxChosen> row{};
    for (size_t k = 0; k < ch_.items.size(); ++k)
      if (!items.number(ch_.items[k] - 1, row[k])) return Outcome::Skipped;
    return store(line, row.data(), static_cast<int32_t>(ch_.items.size()));
  }

  // Mode 3: a fixed-width field that is not one whole number is an error in the file.
  Outcome by_columns(std::string_view line) {
    std::string text(line);
    text.resize(kGeneralLine, ' ');
    std::array<float, kMaxChosen> row{};
    if (ch_.pairs.size() > row.size()) return Outcome::Stop;
    for (size_t k = 0; k < ch_.pairs.size(); ++k) {
      auto [first, last] = ch_.pairs[k];
      std::string field = text.substr(first - 1, last - first + 1);
      field.resize(15, ' ');
      int32_t end = 0, st = 0;
      screen::GETVAL(field, 1, 15, end, row[k], st);
      if (st != 0) {
        refuse({" Error reading value in the ", static_cast<int32_t>(k + 1), " pair. "},
               "columns " + std::to_string(first) + "-" + std::to_string(last) + " " + scan_trouble(st));
        return Outcome::Stop;
      }
    }
    return store(line, row.data(), static_cast<int32_t>(ch_.pairs.size()));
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

  Outcome store(std::string_view line, const float* values, int32_t n) {
    if (!room_for_row()) return Outcome::Stop;
    store_row(values, n);
    area_.push(line);
    return Outcome::Stored;
  }

  bool room_for_row() {
    if (rows_ < s_.MAXROW) return true;
    area_.paint();
    screen::FILBOX(22, 22, 1, 78, ' ', colors().IBACK);
    screen::SETCUR(22, 1);
    free_line({" Too many rows of data.  Use F1 on Main Menu to increase."});
    free_line({" Data read so far is stored in table."});
    screen::HITKEY();
    stop("the table is full");
    return false;
  }

  // Stores values[0..n) (within the table's columns) as the next row.
  void store_row(const float* values, int32_t n) {
    ++rows_;
    for (int32_t c = 1; c <= std::min(n, s_.MAXCOL); ++c) s_.set_value(ch_.table, rows_, c, values[c - 1]);
  }

  // A refusal: the line number and the reason on row 21, the message itself as a
  // free-form record on row 22 (a message that ends "on line " gets the number too);
  // both rows are cleared first.
  void refuse(std::initializer_list<util::Item> text, const std::string& why) {
    area_.paint();
    const std::string number = std::to_string(lines_.number());
    std::string record = util::free_form(text).front();
    if (record.ends_with(" line ")) record += number;
    const screen::ColorSet& c = colors();
    screen::FILBOX(21, 21, 1, 78, ' ', c.IBACK);
    screen::WRITS(21, 1, 78, c.IHILIT, " Line " + number + ": " + why);
    message(record);
    screen::FILBOX(21, 21, 1, 78, ' ', c.IBACK);
    stop(why);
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

  InputLines& file_;
  NumberedLines lines_;
  TableStore& s_;
  const GeneralChoices& ch_;
  ImportReport& report_;
  LineArea area_;
  std::vector<std::string> shape_;  // mode 1: per item, "" for a number, else its text
  int32_t rows_ = 0, per_line_ = 0;
  bool read_on_ = false;
};

}  // namespace

// A tab is taken as a blank everywhere: items, key words, the preview, column pairs.
// Most files hold no tab, and their lines are never copied.
bool general_view(InputLines& file, std::string_view& line, std::string& held) {
  if (!file.next_view(line)) return false;
  if (line.size() > kGeneralLine) line = line.substr(0, kGeneralLine);
  if (line.find('\t') != std::string_view::npos) {
    held.assign(line);
    std::replace(held.begin(), held.end(), '\t', ' ');
    line = held;
  }
  return true;
}

bool general_line(InputLines& file, std::string& line) {
  std::string_view view;
  if (!general_view(file, view, line)) return false;
  if (view.data() != line.data()) line.assign(view);
  return true;
}

void to_keyword_line(InputLines& file, int32_t keyword_line) {
  file.rewind();
  std::string line;
  for (int32_t i = 1; i < keyword_line; ++i)
    if (!general_line(file, line)) return;
}

void read_general_lines(InputLines& file, TableStore& store, const GeneralChoices& choices,
                        int32_t& rows, int32_t& cols, ImportReport& report) {
  LineReader(file, store, choices, report).run(rows, cols);
}

}  // namespace data::detail

namespace data {

int32_t count_items(std::string_view line) {
  int32_t n = 0;
  bool in_item = false;
  for (char c : line) {
    bool sep = detail::is_separator(c);
    if (!sep && !in_item) ++n;
    in_item = !sep;
  }
  return n;
}

std::vector<std::string> import_summary(int32_t t, int32_t rows, int32_t cols, const ImportReport& r) {
  if (rows == 0 && cols == 0 && r.comments + r.not_numeric + r.blanks == 0 && r.stop_line == 0 &&
      r.stop_reason.empty())
    return {"Nothing read: table " + std::to_string(t) + " is empty"};
  std::vector<std::string> out;
  out.push_back(std::to_string(rows) + (rows == 1 ? " row x " : " rows x ") + std::to_string(cols) +
                (cols == 1 ? " column" : " columns") + " read into table " + std::to_string(t));
  std::string skipped;
  auto add = [&](int32_t n, const char* what) {
    if (n == 0) return;
    skipped += (skipped.empty() ? "" : ", ") + std::to_string(n) + " " + what;
  };
  add(r.comments, "comment");
  add(r.not_numeric, "not numeric");
  add(r.blanks, "blank");
  std::string second;
  if (!skipped.empty()) second = "Lines skipped: " + skipped;
  if (r.stop_line > 0 || !r.stop_reason.empty()) {
    std::string stop = "stopped at line " + std::to_string(r.stop_line) + ": " + r.stop_reason;
    second = second.empty() ? "Read " + stop : second + "; " + stop;
  }
  if (!second.empty()) out.push_back(second);
  return out;
}

}  // namespace data
