// libFuzzer target: the general text-file reader. The first line of the input chooses
// what the dialogue would (key-word line, lines skipped, cut mode and its positions);
// the rest is the file.
#include <sstream>

#include "data/general_read.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::Screen screen;
  const std::string text = fuzz::text_of(bytes, size);
  const size_t eol = text.find('\n');
  std::istringstream first(text.substr(0, eol));
  data::detail::GeneralChoices ch;
  ch.table = 1;
  int32_t mode = 1;
  first >> ch.keyword_line >> ch.skip_before >> ch.skip_after >> mode;
  ch.keyword_line = std::clamp(ch.keyword_line, 0, 1000);
  ch.skip_before = std::clamp(ch.skip_before, 0, 1000);
  ch.skip_after = std::clamp(ch.skip_after, 0, 1000);
  ch.mode = static_cast<data::detail::CutMode>(std::clamp(mode, 1, 3));
  for (int32_t a = 0, b = 0; ch.items.size() < 20 && first >> a >> b;) {
    ch.items.push_back(std::clamp(a, 1, 127));
    ch.pairs.emplace_back(std::clamp(a, 1, 127), std::clamp(b, 1, 127));
  }
  data::TableStore store;
  store.obtain(2, 40, 6);
  data::InputLines in(eol == std::string::npos ? std::string() : text.substr(eol + 1));
  if (ch.keyword_line > 0) data::detail::to_keyword_line(in, ch.keyword_line);
  int32_t rows = 0, cols = 0;
  data::ImportReport report;
  data::detail::read_general_lines(in, store, ch, rows, cols, report);
  fuzz::check_store(store);
  if (rows < 0 || rows > store.MAXROW || cols < 0 || cols > store.MAXCOL) std::abort();
  return 0;
}
