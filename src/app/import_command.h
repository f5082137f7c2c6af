// `miradox import FILE -o OUT.dat [--items 1,3,4] [--offset N=F|N=VALUE]`, and the
// reading of a text file that `miradox plot` is given in place of a DATA file: the file
// read as the import form's mode 2 reads it, with no screen and no questions, into
// table 1.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/plot_command.h"
#include "data/data.h"
#include "data/general_read.h"

namespace app {

// What to take from a text file.
struct ImportChoice {
  std::vector<int32_t> items;                      // empty: every item the first data line holds a number in
  std::vector<data::detail::ColumnOffset> offsets;  // stored columns less a value
};

struct ImportRequest {
  std::string file;  // the text file
  std::string out;   // the DATA file written
  ImportChoice choice;
};

// Whether `in` is a DATA file: its first record names a version ("V" and a digit within
// its first 20 columns). `in` is rewound.
bool is_data_file(data::InputLines& in);

// Reads the text file `in` into table 1 of `store`, obtained afresh for it (and, when
// `params` is given, sets them to their defaults for it first, which empties the
// tables); the summary's rows come back in `summary`. The reason when nothing numeric
// was found.
std::optional<std::string> import_text_file(data::InputLines& in, const ImportChoice& choice,
                                            data::TableStore& store, data::PlotParams* params,
                                            std::vector<std::string>& summary);

// The command: the summary goes to `messages`; the DATA file is written through a
// temporary file, so a failed run leaves no OUT.
std::optional<Failure> run_import_command(const ImportRequest& request, std::ostream& messages);

}  // namespace app
