// Data store and files: the table store (store.h), the plot parameter set (params.h),
// the DATA and PLOT PARAMETERS files, the File/Storage screen, the directory listing and
// the general-file reader. Every routine of the subsystem, one line each.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

#include "data/fileio.h"
#include "data/params.h"
#include "data/saved_state.h"
#include "data/store.h"
#include "util/text.h"

namespace data {

using FileName = util::Text<48>;  // a file name field (a host path)
using Version = util::Text<8>;    // a file's version text, blank when it has none

// A name of the directory listing: as shown in its 12-character cell, and whole.
struct ListedName {
  util::Text<12> shown;
  std::string full;
};
inline constexpr int kListRoom = 200;  // names the listing sorts and keeps

// Form results (file form status).
namespace formstat {
inline constexpr int32_t Proceed = 0, Terminate = 1, GeneralFile = 2;
}
// Open-for-writing results.
namespace openstat {
inline constexpr int32_t Open = 0, GaveUp = 1, Failed = 2;
}

// Files (fileio.h): InputLines reads lines of a file with a length limit and closes it
// when dropped; OutputFile writes a temporary file that replaces the target on commit;
// file_path gives the host path of a name field; file_exists asks whether it exists.

// ---- Main-menu entry points (File/Storage screen)
// The storing path: the form in "WRITE" mode, then the DATA and PLOT PARAMETERS files
// written (each safely replaced); the names come back as the user chose them. `saved`
// learns what was written. What it did comes back as the rows of a message ("stored
// run7.dat"), empty when nothing was written.
std::vector<std::string> store_files(FileName& data_name, FileName& param_name, TableStore& store,
                                     PlotParams& params, SavedState& saved);
// The reading path: the form in "READ " mode, then the files read (F4: the DATA file
// read as a general text file into one table). `saved` learns what was read.
// What was read comes back as the rows of a message, empty when nothing was.
std::vector<std::string> read_files(FileName& data_name, FileName& param_name, TableStore& store,
                                    PlotParams& params, SavedState& saved);
// "stored" or "read" with the names of the files ("read run7.dat and run7.par").
std::string files_done(std::string_view verb, const FileName* data_name, const FileName* param_name);

// ---- File/Storage screen pieces
// The file form; MODE "READ " reads, anything else stores. ISTAT: formstat. A form shown
// again after the DATA or the PLOT PARAMETERS name was refused keeps both names as given
// (data_name and param_name) and starts on the refused one; a new form shows NONE.
enum class Refused { None, Data, Param };
void file_form(std::string_view MODE, FileName& data_name, FileName& param_name, int32_t& ISTAT,
               std::span<ListedName> room, Refused refused = Refused::None);
// Prepares a file for writing with the overwrite question; ISTAT: openstat. The name
// comes back changed when the user typed a new one; `file` holds the open file.
void open_for_writing(FileName& name, int32_t& ISTAT, std::unique_ptr<OutputFile>& file);

// ---- DATA file (written as "V4.14")
// The version of a file from its first record: 8 characters from the first "V" in
// columns 1..20, or blanks.
Version file_version(std::string_view first_record);
// Version of the file behind `in`, which is rewound afterwards.
Version read_version(InputLines& in);
// What a file's opening records say it is: after the version record (from "V4.0" on) a
// DATA file has the key record of its first table ("40 1 5 5": 10 + 30 t, t, rows,
// columns) and a PLOT PARAMETERS file its counts record (key 9). `in` is rewound.
enum class FileKind { Other, Data, Params };
FileKind file_kind(InputLines& in, const Version& version);
// Before either file is read: a PLOT PARAMETERS file given as the DATA file, or a DATA
// file given as the PLOT PARAMETERS file, is said in one line inside the frame and a key
// is waited for; true then, with `refused` naming the field to correct. Null for a file
// not to be read (or read as a general file).
bool given_swapped(InputLines* data_in, const Version& data_version, InputLines* param_in,
                   const Version& param_version, Refused& refused);
// Writes the store as a DATA file, showing "Writing table" per table; 0 or the I/O code.
int write_data_file(ByteSink& out, const TableStore& store);
// Reads a DATA file into the store (merging); false when the read was abandoned. The
// numbers of the tables it replaced go to `tables_read` when given.
bool read_data_file(InputLines& in, const Version& version, TableStore& store,
                    std::vector<int32_t>* tables_read = nullptr);
// The largest table number and row and column counts a DATA file holds, found by reading
// it as read_data_file does without storing anything (`in` is rewound afterwards);
// nothing when the read stops at an error (its message shown as read_data_file shows it).
// With `copy`, the tables are kept there as read, so that a store sized for them takes
// them from the copy (store_data_copy) without the file being read and converted again.
struct DataExtent {
  int32_t tables = 0, rows = 0, cols = 0;
};
struct DataFileCopy {
  struct Table {
    int32_t t = 0, rows = 0, cols = 0;
    int32_t key = 0;              // the header's line key, for a message
    std::string title, headings;  // the records as read (titled files)
    std::vector<float> values;    // row by row
  };
  Version version;
  bool titled = false;
  std::vector<Table> tables;
};
std::optional<DataExtent> data_file_extent(InputLines& in, const Version& version,
                                           DataFileCopy* copy = nullptr);
// The tables of a copy into the store as read_data_file would read them from the file
// (the same screens, limits and messages); false when abandoned.
bool store_data_copy(const DataFileCopy& copy, TableStore& store);
// Splits a heading record (its first 80 characters) into the headings of table t.
void split_headings(std::string_view record, TableWriter tables, int32_t t);

// ---- PLOT PARAMETERS file (written as "V5.21")
// Writes the parameter set, showing "Writing PLOT PARAMETERS file"; 0 or the I/O code.
int write_param_file(ByteSink& out, const PlotParams& params);
// Reads a PLOT PARAMETERS file of any version over the set; false when stopped early.
bool read_param_file(InputLines& in, const Version& version, PlotParams& params);

// ---- Directory listing and change
// The directory listing in the window R0..R1, C0..C1; ISTAT 1 and PICKED when a name
// was picked, else 0.
void FILSUM(util::Text<48>& DIR, int32_t IFLD, int32_t IWIN, int32_t ICUR,
            std::span<ListedName> room, int32_t R0, int32_t R1, int32_t C0, int32_t C1,
            bool close, FileName& PICKED, int32_t& ISTAT);
// Makes a request ready for a search: pass 1 fills in "*.*" after a bare drive or for a
// blank request, pass 2 ("second") adds "\*.*" to take it as a directory; false when
// pass 2 finds no room.
bool complete_request(util::Text<48>& request, bool first_pass);
// The directory change dialogue inside the listing's window.
void CHANGE(int32_t R0, int32_t R1, int32_t C0, int32_t C1, util::Text<48>& DIR, int32_t& ISTAT,
            int32_t IFLD, int32_t IWIN);
// The request's drive and path part followed by NAME; false (RESULT unchanged) when
// they do not fit in 48 characters.
bool APPEND(const util::Text<48>& REQUEST, std::string_view NAME, FileName& RESULT);

// ---- General text files
// What a general-file read passed over, and where and why it stopped short of the end
// of the file (stop_line 0: it did not).
struct ImportReport {
  int32_t comments = 0, not_numeric = 0, blanks = 0;
  int32_t stop_line = 0;
  std::string stop_reason;
  int32_t missing = 0;                               // lines whose value is empty, NA, NaN, -, inf
  std::vector<int32_t> not_numeric_lines = {}, missing_lines = {};  // the first few of each
  int32_t bad_item = 0;                              // the first not-numeric line's item (1-based)
  std::string bad_text = {};                              // and what it held
  int32_t first_line = 0;                            // the first line with anything on it
  std::string first_text = {};
  bool decimal_commas = false;
  bool as_is = false;                                // read as-is (mode 1)
  bool no_number = false;                            // as-is, and no line held a number
  int32_t heading_line = 0;                          // the line the headings came from
  std::vector<std::string> headings = {};                 // per stored column, 12 characters at most
  // Columns whose rows differed in the file but are equal as stored.
  struct Precision {
    int32_t column = 0, rows = 0;
    double first = 0.0;  // the column's first value as the file has it
  };
  std::vector<Precision> precision = {};
  std::vector<std::pair<int32_t, double>> offsets = {};  // columns stored less a value
};
// The dialogue that reads numbers from any text file into table t (asked); rows and
// columns stored come back (0 and 0 when the user quits).
void read_general_file(InputLines& file, TableStore& store, int32_t& t, int32_t& rows, int32_t& cols);
void read_general_file(InputLines& file, TableStore& store, int32_t& t, int32_t& rows, int32_t& cols,
                       ImportReport& report);
// The same, the dialogue sized by `shape` and the file read into the store that
// `store_for` gives for the table chosen (a store of the same size); not called when the
// user quits before the read.
void read_general_file(InputLines& file, const TableStore& shape,
                       const std::function<TableStore&(int32_t)>& store_for, int32_t& t, int32_t& rows,
                       int32_t& cols, ImportReport& report);
// The message rows after a general-file read: rows, columns and table, then what was
// skipped and where the read stopped (left out when there is nothing to say).
std::vector<std::string> import_summary(int32_t t, int32_t rows, int32_t cols, const ImportReport& r);
// The headings a general file's heading line gave, set on table t by a TableEdit or a
// TableWriter.
template <class Writer>
void set_import_headings(Writer& write, int32_t t, const ImportReport& report) {
  for (size_t c = 0; c < report.headings.size() && static_cast<int32_t>(c) < write.store().MAXCOL; ++c)
    write.set_heading(t, static_cast<int32_t>(c) + 1, report.headings[c]);
}
// The number of items on a line as the general-file reader splits it (general_items.h).
int32_t count_items(std::string_view line);

}  // namespace data
