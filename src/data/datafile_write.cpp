// Writing the DATA file, version "V4.14": the version record, then for each table with
// rows a free-form header (key, table, rows, columns), the title, the headings and one
// record per row (key in I4, three blanks, the values in 1P,E14.6). Records end CR LF.
#include <cerrno>

#include "data/data.h"
#include "data/report.h"
#include "screen/screen.h"
#include "util/format.h"

namespace data {
namespace {

constexpr std::string_view kEnd = "\r\n";
constexpr size_t kFlushAt = 1 << 16;

// Sends what the buffer holds once it is big enough (or always when `force`).
int flush(ByteSink& out, std::string& buf, bool force) {
  if (buf.empty() || (!force && buf.size() < kFlushAt)) return 0;
  int rc = out.write(buf) ? 0 : EIO;
  buf.clear();
  return rc;
}

void append_table(std::string& buf, const TableStore& s, int32_t t, int32_t key) {
  const int32_t nrow = s.rows(t), ncol = s.cols(t);
  for (const std::string& r : util::free_form({key, t, nrow, ncol})) buf.append(r).append(kEnd);
  buf.append(s.title(t).view()).append(kEnd);
  if (ncol == 0) buf.append(" \\");
  for (int32_t c = 1; c <= ncol; ++c) buf.append(" \\").append(s.heading(t, c).view());
  buf.append(kEnd);
}

}  // namespace

int write_data_file(ByteSink& out, const TableStore& s) {
  std::string buf = " V4.14";
  buf.append(kEnd);
  int32_t key = 10;
  for (int32_t t = 1; t <= s.MAXTAB; ++t) {
    key += 30;
    if (s.rows(t) == 0) continue;
    screen::WRITS(9 + t, 31, 17, screen::colors().ITEXT, "Writing table " + int_text(t, 3));
    append_table(buf, s, t, key);
    const int32_t ncol = s.cols(t);
    for (int32_t i = 1; i <= s.rows(t); ++i) {
      util::edit_i(buf, static_cast<int64_t>(key) + i, 4);
      buf.append("   ");
      for (int32_t c = 1; c <= ncol; ++c) util::edit_e(buf, s.value(t, i, c), 14, 6, 1);
      buf.append(kEnd);
      if (int rc = flush(out, buf, false)) return rc;
    }
    if (int rc = flush(out, buf, false)) return rc;
  }
  return flush(out, buf, true);
}

}  // namespace data
