// The reading step of the general-file reader: lines skipped, numbers cut out of each
// data line as-is, by item or by column pair, and stored row by row into one table.
// Nothing is stored beyond the table's capacity: rows stop at MAXROW with a message,
// values beyond MAXCOL columns are dropped.
#include <algorithm>
#include <array>

#include "data/general_read.h"
#include "data/report.h"
#include "screen/screen.h"

namespace data::detail {
namespace {

using screen::colors;

std::string padded(std::string line) {
  line.resize(kGeneralLine, ' ');
  return line;
}

// A message of the reading step at row 22, column 1, then a key.
void step_message(std::initializer_list<util::Item> items) {
  screen::SETCUR(22, 1);
  free_line(items);
  screen::HITKEY();
}

class LineReader {
 public:
  LineReader(InputLines& file, TableStore& store, const GeneralChoices& ch)
      : file_(file), s_(store), ch_(ch) {}

  void run(int32_t& rows, int32_t& cols) {
    cols = columns_stored();
    if (!skip_to_data()) {
      rows = 0;
      return;
    }
    read_all();
    rows = rows_;
    if (ch_.mode == CutMode::AsIs) cols = columns_stored();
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
    if (skip(ch_.skip_before)) return true;
    screen::CLS();
    free_line({" *** PROGRAM ERROR - trying to skip lines."});
    screen::HITKEY();
    return false;
  }

  // Skips n lines; false when the file ends first.
  bool skip(int32_t n) {
    std::string line;
    for (int32_t i = 0; i < n; ++i)
      if (!general_line(file_, line)) return false;
    return true;
  }

  void read_all() {
    std::string line;
    if (ch_.mode == CutMode::AsIs) {
      if (!general_line(file_, line)) return step_message({" End of file encountered trying to read first line"});
      per_line_ = count_items(line);
      screen::WRITS(22, 62, 12, colors().ICAPT, int_text(per_line_, 2) + " vals/line");
      if (!as_is(line)) return;
      if (!skip(ch_.skip_after)) return;
    }
    screen::FILBOX(11, 20, 1, 78, ' ', colors().IBACK);
    while (general_line(file_, line)) {
      const int32_t n = count_items(line);
      if (n == 0) return;
      bool stored = ch_.mode == CutMode::AsIs    ? as_is_next(line, n)
                    : ch_.mode == CutMode::Items ? by_items(line)
                                                 : by_columns(line);
      if (!stored) return;
      show(line);
      if (!skip(ch_.skip_after)) return;
    }
  }

  bool room_for_row() {
    if (rows_ < s_.MAXROW) return true;
    screen::SETCUR(22, 1);
    free_line({" Too many rows of data.  Use F1 on Main Menu to increase."});
    free_line({" Data read so far is stored in table."});
    screen::HITKEY();
    return false;
  }

  // Stores values[0..n) (within the table's columns) as the next row.
  void store_row(const float* values, int32_t n) {
    ++rows_;
    for (int32_t c = 1; c <= std::min(n, s_.MAXCOL); ++c) s_.set_value(ch_.table, rows_, c, values[c - 1]);
  }

  bool as_is(const std::string& line) {
    std::array<float, kMaxScan> v{};
    int32_t n = 0, st = 0;
    screen::GETVLS(padded(line), 1, kGeneralLine, v, n, kMaxScan, st);
    if (st == 1 || n != per_line_) {
      show(line);
      screen::WRITS(22, 1, colors().IHILIT, "** Error in data file on next line **");
      screen::HITKEY();
      return false;
    }
    store_row(v.data(), n);
    return true;
  }

  bool as_is_next(const std::string& line, int32_t n) {
    if (n != per_line_) {
      show(line);
      step_message({" Number of columns changed ??? "});
      return false;
    }
    return room_for_row() && as_is(line);
  }

  bool by_items(const std::string& line) {
    std::array<float, kMaxScan> v{};
    int32_t n = 0, st = 0;
    screen::GETVLS(padded(line), 1, kGeneralLine, v, n, kMaxScan, st);
    if (st == 1) {
      step_message({" ERR reading item from array "});
      return false;
    }
    if (n < *std::max_element(ch_.items.begin(), ch_.items.end())) {
      step_message({" Not enough items on line "});
      return false;
    }
    if (!room_for_row()) return false;
    std::array<float, 6> row{};
    for (size_t k = 0; k < ch_.items.size(); ++k) row[k] = v[ch_.items[k] - 1];
    store_row(row.data(), static_cast<int32_t>(ch_.items.size()));
    return true;
  }

  bool by_columns(const std::string& line) {
    if (!room_for_row()) return false;
    const std::string text = padded(line);
    std::array<float, 6> row{};
    for (size_t k = 0; k < ch_.pairs.size(); ++k) {
      auto [first, last] = ch_.pairs[k];
      std::string field = text.substr(first - 1, last - first + 1);
      field.resize(15, ' ');
      int32_t end = 0, st = 0;
      screen::GETVAL(field, 1, 15, end, row[k], st);
      if (st != 0) {
        step_message({" Error reading value in the ", static_cast<int32_t>(k + 1), " pair."});
        return false;
      }
    }
    store_row(row.data(), static_cast<int32_t>(ch_.pairs.size()));
    return true;
  }

  // The line on the next of rows 11..20, the area scrolling once it is full.
  void show(const std::string& line) {
    if (shown_ < 10) ++shown_;
    else screen::SCROLL(0, 11, 20, 1, 78, colors().IHILIT);
    screen::WRITS(10 + shown_, 1, 78, colors().IHILIT, line);
  }

  InputLines& file_;
  TableStore& s_;
  const GeneralChoices& ch_;
  int32_t rows_ = 0, per_line_ = 0, shown_ = 0;
};

}  // namespace

bool general_line(InputLines& file, std::string& line) {
  if (!file.next_line(line)) return false;
  if (line.size() > kGeneralLine) line.resize(kGeneralLine);
  return true;
}

void to_keyword_line(InputLines& file, int32_t keyword_line) {
  file.rewind();
  std::string line;
  for (int32_t i = 1; i < keyword_line; ++i)
    if (!general_line(file, line)) return;
}

void read_general_lines(InputLines& file, TableStore& store, const GeneralChoices& choices,
                        int32_t& rows, int32_t& cols) {
  LineReader(file, store, choices).run(rows, cols);
}

}  // namespace data::detail

namespace data {

int32_t count_items(std::string_view line) {
  int32_t n = 0;
  bool in_item = false;
  for (char c : line) {
    bool sep = c == ' ' || c == ',';
    if (!sep && !in_item) ++n;
    in_item = !sep;
  }
  return n;
}

}  // namespace data
