// The settings file "MIRSET": colours, the last file names, the store's size and the
// screen device, remembered between runs. A damaged file never stops the program: a
// record that cannot be read, or holds values outside their ranges, counts as missing.
#include <fstream>
#include <sstream>

#include "core/core.h"
#include "screen/screen.h"
#include "util/format.h"

namespace core {
namespace {

template <size_t N>
bool read_ints(util::FreeFormReader& r, std::array<int32_t, N>& out) {
  r.begin_statement();
  for (int32_t& v : out)
    if (r.read(v) != util::ReadStatus::Ok) return false;
  return true;
}

std::string int_record(std::initializer_list<int32_t> values) {
  std::string rec;
  for (int32_t v : values) {
    rec += ' ';
    util::edit_i(rec, v, 11);
  }
  return rec;
}

}  // namespace

SettingsFile read_settings(const std::string& path) {
  SettingsFile f;
  std::ifstream in(path, std::ios::binary);
  if (!in) return f;
  f.exists = true;
  std::ostringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  util::StringLines lines(content);
  util::FreeFormReader r(lines);

  std::array<int32_t, 8> colours{};
  if (!read_ints(r, colours)) return f;  // no first record: keep every default
  if (screen::ColorSet::attribute_bytes(colours)) f.colours = colours;
  std::string rec;
  r.begin_statement();
  if (r.read_record(rec) != util::ReadStatus::Ok) return f;
  f.data_name = FileName(rec);
  if (r.read_record(rec) != util::ReadStatus::Ok) return f;
  f.param_name = FileName(rec);
  std::array<int32_t, 4> sizes{};
  if (!read_ints(r, sizes)) return f;
  f.sizes = sizes;
  std::array<int32_t, 1> lastdv{};
  if (read_ints(r, lastdv)) f.LASTDV = lastdv[0];
  return f;
}

bool write_settings(const std::string& path, const Session& s) {
  const auto c = screen::tk().colors.as_array();
  std::string out;
  out += int_record({c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]}) + "\r\n";
  out.append(s.data_name.view()).append("\r\n");
  out.append(s.param_name.view()).append("\r\n");
  out += int_record({s.store.MAXTAB, s.store.MAXROW, s.store.MAXCOL, s.KDOS}) + "\r\n";
  out += int_record({s.LASTDV}) + "\r\n";
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << out;
  return static_cast<bool>(file.flush());
}

}  // namespace core
