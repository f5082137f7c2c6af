// Helpers of the data tests: a live toolkit over a scripted display, a store of a
// chosen size, golden files under tests/golden/data.
#pragma once
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/data.h"
#include "platform/script_frontend.h"
#include "screen/screen.h"
#include "support/test_support.h"

namespace data_test {

// A toolkit initialised over a display whose keys come from `keys`.
struct Screen {
  explicit Screen(std::string_view keys = "") : d(keys), tk(d.video, d.frontend), scope(tk) {
    screen::IOINIT(350);
  }
  std::string text() const { return platform::screen_text(d.video); }
  bool shows(std::string_view s) const { return text().find(s) != std::string::npos; }
  std::string row(int r) const { return d.row(r); }
  bool keys_used() const { return d.frontend.finished(); }
  testing_support::ScriptedDisplay d;
  screen::Toolkit tk;
  screen::ToolkitScope scope;
};

inline data::TableStore make_store(int32_t tables = 8, int32_t rows = 50, int32_t cols = 6) {
  data::TableStore s;
  s.obtain(tables, rows, cols);
  return s;
}

inline std::string golden_path(const std::string& name) {
  return std::string(MIRADOX_SOURCE_DIR) + "/tests/golden/data/" + name;
}
inline std::string golden(const std::string& name) { return testing_support::read_file(golden_path(name)); }
// Rewrites the golden file instead when MIRADOX_UPDATE_GOLDEN is set (after a deliberate change).
inline std::string golden_or_update(const std::string& name, const std::string& actual) {
  if (std::getenv("MIRADOX_UPDATE_GOLDEN")) testing_support::write_file(golden_path(name), actual);
  return golden(name);
}

// Runs the DATA reader over a text.
inline bool read_data_text(const std::string& text, data::TableStore& s) {
  data::InputLines in(text);
  data::Version v = data::read_version(in);
  return data::read_data_file(in, v, s);
}
inline bool read_param_text(const std::string& text, data::PlotParams& p) {
  data::InputLines in(text);
  data::Version v = data::read_version(in);
  return data::read_param_file(in, v, p);
}

// Ends each record with CR LF.
inline std::string crlf(std::string_view lf_text) {
  std::string out;
  for (char c : lf_text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace data_test
