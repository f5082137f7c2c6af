// Internals of the general-file reader: the choices the dialogue gathers and the
// reading step that applies them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/data.h"
#include "data/general_items.h"

namespace data::detail {

inline constexpr size_t kGeneralLine = 127;  // the columns that column pairs reach
inline constexpr int32_t kMaxScan = 20;      // numbers one entry on the set-up form holds

enum class CutMode { AsIs = 1, Items = 2, Columns = 3 };

// At a blank line with data after it: ask the user, or the answer already known.
enum class BlankLines { Ask, ReadOn, Stop };

// A value taken off every value of a stored column (1-based), so that digits beyond the
// seven a table keeps survive: the column's first value, or a given one.
struct ColumnOffset {
  int32_t column = 0;
  bool first = true;
  double value = 0.0;
};

struct GeneralChoices {
  int32_t table = 0;
  int32_t keyword_line = 0;  // 0: no key word
  int32_t skip_before = 0;   // counted from the key-word line, which is included
  int32_t skip_after = 0;
  CutMode mode = CutMode::AsIs;
  std::vector<int32_t> items;                      // mode 2: positions on the line
  std::vector<std::pair<int32_t, int32_t>> pairs;  // mode 3: first and last column
  // Without the user (the shell commands): no screen, no key; refusals only stop the
  // read and are told in the report.
  bool interactive = true;
  BlankLines blank_lines = BlankLines::Ask;
  std::vector<ColumnOffset> offsets;
  // Mode 1: a line of nothing but numbers is read in one pass (plain_line.h). Off, every
  // line is split item by item, as the tests do to hold the two side by side.
  bool plain_lines = true;
};

// The next line (a byte-order mark at its start dropped); false at the end of the file
// and at a line longer than kLongestLine.
bool general_line(InputLines& file, std::string& line);
// The same line as a view that holds until the file is next read. Inline: an import
// takes it for every line of a file.
inline bool general_view(InputLines& file, std::string_view& line) {
  if (!file.next_view(line)) return false;
  if (line.size() >= 3 && line[0] == '\xEF' && line[1] == '\xBB' && line[2] == '\xBF') line.remove_prefix(3);
  return true;
}
// Rewinds and reads up to the key-word line (it comes next).
void to_keyword_line(InputLines& file, int32_t keyword_line);
// A file whose lines end in a CR alone, as lines ending in LF; null for any other file
// (which is rewound and limited to lines of kLongestLine).
std::unique_ptr<InputLines> lines_with_cr_ends(InputLines& file);
// Reading step: fills table `choices.table`; rows and columns stored come back. When a
// column lost the differences between its rows, an interactive read asks at its end
// whether to store it less its first value, and reads the file again if so.
void read_general_lines(InputLines& file, TableStore& store, const GeneralChoices& choices,
                        int32_t& rows, int32_t& cols, ImportReport& report);

}  // namespace data::detail
