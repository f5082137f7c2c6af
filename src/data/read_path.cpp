// The reading path of the File/Storage screen: the form, both files checked and opened
// before either is read, then the DATA file (or a general text file, F4) and the PLOT
// PARAMETERS file read. Files are closed when the path ends, however it ends.
#include <algorithm>
#include <vector>

#include "data/data.h"
#include "data/report.h"
#include "screen/screen.h"

namespace data {
namespace {

struct OpenInput {
  std::unique_ptr<InputLines> lines;
  Version version;
};

// "The file: ... does not exist" and a key.
void missing(const FileName& name) {
  const screen::ColorSet& c = screen::colors();
  screen::BEEP();
  screen::WRITS(10, 10, c.IHILIT, "The file:");
  screen::WRITS(10, 20, 48, c.IHILIT, name.view());
  screen::WRITS(11, 10, c.ICAPT, "does not exist - please hit any key and try again...");
  screen::GETKEY();
  screen::FILBOX(10, 11, 10, 67, ' ', c.ITEXT);
}

// Opens a named file for reading and takes its version; false (the message shown) when
// it is missing or cannot be opened, and the user goes back to the form.
bool open_input(const FileName& name, OpenInput& in) {
  const std::string path = file_path(name.view());
  if (!file_exists(path)) {
    missing(name);
    return false;
  }
  int error = 0;
  in.lines = InputLines::open_file(path, error);
  if (!in.lines) {
    screen::CLS();
    free_line({" ERROR - Problem opening file: ", name.view()});
    screen::PAUSE();
    return false;
  }
  in.version = read_version(*in.lines);
  return true;
}

// The general-file reader over the whole screen, then the chosen table's counts; what
// it read comes back for the message row. A table no write has reached holds only
// zeros, of which undo keeps nothing, so the file goes straight into it. Any other
// table is read into a scratch store of the same shape: which rows and columns the file
// fills is known only at its end, and by then the old contents must still be there to
// be kept for undo. Only the rows and columns the file filled, and the old table's cells
// beside them, are kept and written, each rectangle kept whole and written column by
// column: cells outside a table's counts are never shown, and every way a table grows
// sets the cells it takes in. Nothing else of either store is looked at, as even reading
// a page never written maps it.
std::vector<std::string> read_general(InputLines& file, TableStore& store) {
  screen::WINDOW(0, 23, 0, 79, screen::colors().IBACK, nullptr, 0);
  int32_t t = 0, rows = 0, cols = 0;
  ImportReport report;
  TableStore scratch;
  bool direct = false;
  auto store_for = [&](int32_t table) -> TableStore& {
    direct = store.rows_written(table) == 0;
    if (!direct) scratch.obtain(store.MAXTAB, store.MAXROW, store.MAXCOL);
    return direct ? store : scratch;
  };
  read_general_file(file, store, store_for, t, rows, cols, report);
  screen::WINDOW(0, 23, 0, 79, screen::colors().IBACK, nullptr, 1);
  if (t < 1 || t > store.MAXTAB) return {};
  const int32_t n = std::clamp(rows, 0, store.MAXROW), filled = std::clamp(cols, 0, store.MAXCOL);
  // Rows a read wrote past those it kept (it starts again when a label turns out to be
  // a value) are zero again, as they stay in a table the file is copied into.
  if (direct && store.rows_written(t) > n)
    store.without_undo().fill_cells(t, {.r1 = n + 1, .r2 = store.rows_written(t), .c1 = 1, .c2 = store.MAXCOL}, 0.0f);
  // Columns of the old table the file did not fill are zero in the rows it did.
  const int32_t cleared_rows = std::min(n, store.rows(t)), cleared_cols = store.cols(t);
  TableEdit edit = store.undo.begin(store, {t, 1, 1});
  if (direct) edit.keep_former_zeros(t, {.r1 = 1, .r2 = n, .c1 = 1, .c2 = filled});
  else edit.copy_cells(t, {.r1 = 1, .r2 = n, .c1 = 1, .c2 = filled}, scratch);
  edit.fill_cells(t, {.r1 = 1, .r2 = cleared_rows, .c1 = filled + 1, .c2 = cleared_cols}, 0.0f);
  scratch.release();
  edit.set_counts(t, rows, cols);
  edit.clear_labels(t);
  set_import_headings(edit, t, report);
  store.undo.commit(store);
  return import_summary(t, rows, cols, report);
}

}  // namespace

std::vector<std::string> read_files(FileName& data_name, FileName& param_name, TableStore& store,
                                    PlotParams& params, SavedState& saved) {
  std::vector<ListedName> room(kListRoom);
  Refused refused = Refused::None;
  for (;;) {
    screen::CLS();
    int32_t status = 0;
    file_form("READ ", data_name, param_name, status, room, refused);
    screen::FILBOX(7, 21, 16, 64, ' ', screen::colors().ITEXT);
    if (status == formstat::Terminate) return {};
    OpenInput data, param;
    refused = Refused::Data;
    if (!data_name.is_none() && !open_input(data_name, data)) continue;
    refused = Refused::Param;
    if (!param_name.is_none() && !open_input(param_name, param)) continue;
    InputLines* data_checked = status == formstat::GeneralFile ? nullptr : data.lines.get();
    if (given_swapped(data_checked, data.version, param.lines.get(), param.version, refused)) continue;
    std::vector<std::string> said;
    const FileName* data_done = nullptr;
    const FileName* param_done = nullptr;
    if (data.lines) {
      if (status == formstat::GeneralFile) {
        said = read_general(*data.lines, store);
        data.lines.reset();
      } else {
        store.undo.clear();  // what it recorded lies in tables the file replaces
        std::vector<int32_t> tables_read;
        if (!read_data_file(*data.lines, data.version, store, &tables_read)) return {};
        saved.tables_saved(store, tables_read);  // the others keep their unsaved changes
        data_done = &data_name;
      }
    }
    if (param.lines && read_param_file(*param.lines, param.version, params)) {
      saved.params_saved(params);
      param_done = &param_name;
    }
    if (data_done || param_done) said.insert(said.begin(), files_done("read", data_done, param_done));
    return said;
  }
}

}  // namespace data
