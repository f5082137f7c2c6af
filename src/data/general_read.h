// Internals of the general-file reader: the choices the dialogue gathers and the
// reading step that applies them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/data.h"

namespace data::detail {

inline constexpr size_t kGeneralLine = 127;  // characters of a line that are read
inline constexpr int32_t kMaxScan = 20;      // values (items) read from one line

enum class CutMode { AsIs = 1, Items = 2, Columns = 3 };

struct GeneralChoices {
  int32_t table = 0;
  int32_t keyword_line = 0;  // 0: no key word
  int32_t skip_before = 0;   // counted from the key-word line, which is included
  int32_t skip_after = 0;
  CutMode mode = CutMode::AsIs;
  std::vector<int32_t> items;                      // mode 2: positions on the line
  std::vector<std::pair<int32_t, int32_t>> pairs;  // mode 3: first and last column
};

// The next line cut to 127 characters; false at the end of the file.
bool general_line(InputLines& file, std::string& line);
// The same line as a view that holds until the file is next read: of the file's own text
// where it can be, else of `held`.
bool general_view(InputLines& file, std::string_view& line, std::string& held);
// Rewinds and reads up to the key-word line (it comes next).
void to_keyword_line(InputLines& file, int32_t keyword_line);
// Reading step: fills table `choices.table`; rows and columns stored come back.
void read_general_lines(InputLines& file, TableStore& store, const GeneralChoices& choices,
                        int32_t& rows, int32_t& cols, ImportReport& report);

}  // namespace data::detail
