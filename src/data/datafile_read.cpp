// Reading a DATA file of any version into the table store. Tables the file names are
// replaced (counts, title, headings, values); the others keep what they held. A header
// outside the store's capacity, or with a table number below 1 or a negative count,
// abandons the read before anything of that table is touched, so counts never exceed
// the capacity and nothing is stored outside a table.
#include <algorithm>
#include <vector>

#include "data/data.h"
#include "data/read_support.h"
#include "data/report.h"
#include "screen/screen.h"

namespace data {
namespace {

using detail::ReadStopped;
using util::ReadStatus;

struct Header {
  int32_t t = 0, rows = 0, cols = 0;
};

// The limit messages: the screen cleared, the message, the two "Reconfigure" lines, a key.
void over_limit(std::initializer_list<util::Item> message) {
  screen::CLS();
  free_line(message);
  screen::console_line("");
  free_line({".  Use \"Reconfigure Data Tables\" from main "});
  screen::console_line("");
  free_line({" menu to increase maximum.  Hit any key..."});
  screen::GETKEY();
}

void check_header(const Header& h, const TableStore& s, int32_t key) {
  if (h.t < 1 || h.rows < 0 || h.cols < 0) {
    free_line({" ERROR reading TABLE#,#ROWS,#COLS for line # ", key});
    free_line({" Table #", h.t, " rows", h.rows, " columns", h.cols});
    free_line({" A table number below 1 or a negative count cannot be stored."});
    read_error_pause();
  } else if (h.t > s.MAXTAB) {
    over_limit({" Trying to read table # ", h.t, ".  Max allowable is ", s.MAXTAB});
  } else if (h.rows > s.MAXROW) {
    over_limit({" For table ", h.t, "trying to read ", h.rows, " rows, limit is ", s.MAXROW});
  } else if (h.cols > s.MAXCOL) {
    over_limit({" For table ", h.t, "trying to read ", h.cols, " columns, limit is ", s.MAXCOL});
  } else {
    return;
  }
  throw ReadStopped{};
}

void store_labels(const std::string& title, const std::string& headings, TableWriter tables, int32_t t) {
  tables.set_title(t, detail::columns(title, 1, 50));
  split_headings(headings, tables, t);
}

class DataReader {
 public:
  DataReader(InputLines& in, bool titled, TableStore& s, DataExtent* extent = nullptr,
             std::vector<int32_t>* tables_read = nullptr, DataFileCopy* copy = nullptr)
      : r_(in), titled_(titled), s_(s), tables_(s.without_undo()), extent_(extent),
        tables_read_(tables_read), copy_(copy) {}

  // Reads tables until the end of the file; the number read.
  int32_t run() {
    if (titled_) {
      std::string version_record;
      if (r_.record(version_record) == ReadStatus::End) return end_of_file(0);
    }
    int32_t count = 0;
    Header h;
    while (read_header(h)) {
      if (extent_) {
        measure(h);
        continue;
      }
      check_header(h, s_, r_.last_key);
      ++count;
      if (tables_read_) tables_read_->push_back(h.t);
      tables_.set_counts(h.t, h.rows, h.cols);
      tables_.clear_labels(h.t);
      if (titled_) read_labels(h.t);
      for (int32_t i = 1; i <= h.rows; ++i) read_row(h, i);
    }
    return count;
  }

 private:
  // Takes the table's counts into the extent and reads past the table, storing nothing
  // but into the copy, when there is one.
  void measure(const Header& h) {
    if (h.t < 1 || h.rows < 0 || h.cols < 0) check_header(h, s_, r_.last_key);  // says why
    extent_->tables = std::max(extent_->tables, h.t);
    extent_->rows = std::max(extent_->rows, h.rows);
    extent_->cols = std::max(extent_->cols, h.cols);
    DataFileCopy::Table* kept = nullptr;
    if (copy_) {
      kept = &copy_->tables.emplace_back();
      *kept = {h.t, h.rows, h.cols, r_.last_key, {}, {}, {}};
      // Room for what the header promises, within reason: a count no file holds only
      // grows the copy as the values come.
      kept->values.reserve(std::min<size_t>(static_cast<size_t>(h.rows) * static_cast<size_t>(h.cols),
                                            size_t{1} << 26));
    }
    std::string record;
    if (titled_) {
      inside_table(r_.record(kept ? kept->title : record));
      inside_table(r_.record(kept ? kept->headings : record));
    }
    for (int32_t i = 1; i <= h.rows; ++i) {
      r_.begin_statement();
      inside_table(r_.key());
      for (int32_t c = 1; c <= h.cols; ++c) {
        float v = 0.0f;
        inside_table(r_.read(v));
        if (kept) kept->values.push_back(v);
      }
    }
  }

  // False at the end of the file.
  bool read_header(Header& h) {
    r_.begin_statement();
    ReadStatus st = r_.key();
    for (int32_t* v : {&h.t, &h.rows, &h.cols}) {
      if (st == ReadStatus::Ok) st = r_.read(*v);
    }
    if (st == ReadStatus::End) {
      end_of_file(0);
      return false;
    }
    if (st == ReadStatus::Error) {
      free_line({" ERROR reading TABLE#,#ROWS,#COLS for line # ", r_.last_key});
      read_error_pause();
      throw ReadStopped{};
    }
    return true;
  }

  // The end of the input where a table may end; a read error or an over-long line still
  // abandons the read.
  int32_t end_of_file(int32_t count) {
    if (r_.trouble() != InputLines::Trouble::None) {
      detail::input_trouble(r_);
      throw ReadStopped{};
    }
    return count;
  }

  void inside_table(ReadStatus st) {
    if (st == ReadStatus::Ok) return;
    if (st == ReadStatus::End && r_.trouble() != InputLines::Trouble::None)
      detail::input_trouble(r_);
    else if (st == ReadStatus::End)
      detail::ended_early(r_);
    else
      detail::unreadable(r_);
    throw ReadStopped{};
  }

  void read_labels(int32_t t) {
    std::string title, headings;
    inside_table(r_.record(title));
    inside_table(r_.record(headings));
    store_labels(title, headings, tables_, t);
  }

  void read_row(const Header& h, int32_t i) {
    r_.begin_statement();
    inside_table(r_.key());
    for (int32_t c = 1; c <= h.cols; ++c) {
      float v = 0.0f;
      inside_table(r_.read(v));
      tables_.set_value(h.t, i, c, v);
    }
  }

  detail::RecordReader r_;
  bool titled_;
  const TableStore& s_;
  TableWriter tables_;  // a file read replaces its tables whole: nothing to keep for undo
  DataExtent* extent_;
  std::vector<int32_t>* tables_read_;
  DataFileCopy* copy_;
};

}  // namespace

Version file_version(std::string_view first_record) {
  std::string rec = detail::columns(first_record, 1, 80);
  size_t v = rec.find('V');
  if (v == std::string::npos || v >= 20) return Version();
  return Version(std::string_view(rec).substr(v, 8));
}

Version read_version(InputLines& in) {
  std::string first;
  Version v = in.next_line(first) ? file_version(first) : Version();
  in.rewind();
  return v;
}

void split_headings(std::string_view record, TableWriter tables, int32_t t) {
  const std::string rec = detail::columns(record, 1, 80);
  std::vector<size_t> at;  // positions (0-based) of the first six backslashes
  for (size_t i = 0; i < rec.size() && at.size() < 6; ++i)
    if (rec[i] == '\\') at.push_back(i);
  // A seventh and later backslash is heading text: only six columns exist.
  const int32_t n = static_cast<int32_t>(at.size());
  for (int32_t k = 1; k <= n && k <= tables.store().MAXCOL; ++k) {
    size_t len = 12;
    if (k < n) len = std::clamp<size_t>(at[k] - at[k - 1], 2, 13) - 1;
    tables.set_heading(t, k, detail::columns(rec, at[k - 1] + 2, len));
  }
}

std::optional<DataExtent> data_file_extent(InputLines& in, const Version& version, DataFileCopy* copy) {
  const bool titled = version.view() >= Version("V4.0").view();
  DataExtent extent;
  TableStore unused;
  if (copy) *copy = {version, titled, {}};
  try {
    DataReader(in, titled, unused, &extent, nullptr, copy).run();
  } catch (const ReadStopped&) {
    if (copy) copy->tables.clear();
    return std::nullopt;
  }
  in.rewind();
  return extent;
}

namespace {

// read_data_file's screens around `read`, which returns the number of tables read or
// throws ReadStopped.
template <typename Read>
bool reading_shown(const Version& version, Read read) {
  const screen::ColorSet& c = screen::colors();
  screen::WRITS(10, 10, c.IHILIT, "Reading DATA file");
  screen::WRITS(10, 40, c.IHILIT, " [data file version:        ] ");
  screen::WRITS(10, 60, 8, c.IHILIT, version.view());
  int32_t count = 0;
  try {
    count = read();
  } catch (const ReadStopped&) {
    return false;
  }
  screen::FILBOX(10, 10, 2, 77, ' ', c.IBACK);
  screen::WRITS(10, 32, 16, c.IHILIT, "READ " + int_text(count, 3) + "  TABLES");
  return true;
}

}  // namespace

bool read_data_file(InputLines& in, const Version& version, TableStore& s, std::vector<int32_t>* tables_read) {
  const bool titled = version.view() >= Version("V4.0").view();
  return reading_shown(version, [&] { return DataReader(in, titled, s, nullptr, tables_read).run(); });
}

bool store_data_copy(const DataFileCopy& copy, TableStore& s) {
  return reading_shown(copy.version, [&] {
    int32_t count = 0;
    for (const DataFileCopy::Table& table : copy.tables) {
      check_header({table.t, table.rows, table.cols}, s, table.key);
      ++count;
      // The copy replaces its tables whole, as a file read does: nothing to keep for undo.
      TableWriter tables = s.without_undo();
      tables.set_counts(table.t, table.rows, table.cols);
      tables.clear_labels(table.t);
      if (copy.titled) store_labels(table.title, table.headings, tables, table.t);
      const float* v = table.values.data();
      for (int32_t i = 1; i <= table.rows; ++i)
        for (int32_t c = 1; c <= table.cols; ++c) tables.set_value(table.t, i, c, *v++);
    }
    return count;
  });
}

}  // namespace data
