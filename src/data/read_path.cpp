// The reading path of the File/Storage screen: the form, both files checked and opened
// before either is read, then the DATA file (or a general text file, F4) and the PLOT
// PARAMETERS file read. Files are closed when the path ends, however it ends.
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

// The general-file reader over the whole screen, then the chosen table's counts.
void read_general(InputLines& file, TableStore& store) {
  screen::WINDOW(0, 23, 0, 79, screen::colors().IBACK, nullptr, 0);
  int32_t t = 0, rows = 0, cols = 0;
  read_general_file(file, store, t, rows, cols);
  screen::WINDOW(0, 23, 0, 79, screen::colors().IBACK, nullptr, 1);
  if (t < 1 || t > store.MAXTAB) return;
  store.set_rows(t, rows);
  store.set_cols(t, cols);
  store.clear_labels(t);
}

}  // namespace

void read_files(FileName& data_name, FileName& param_name, TableStore& store, PlotParams& params) {
  std::vector<ListedName> room(kListRoom);
  for (;;) {
    screen::CLS();
    int32_t status = 0;
    file_form("READ ", data_name, param_name, status, room);
    screen::FILBOX(7, 21, 16, 64, ' ', screen::colors().ITEXT);
    if (status == formstat::Terminate) return;
    OpenInput data, param;
    if (!data_name.is_none() && !open_input(data_name, data)) continue;
    if (!param_name.is_none() && !open_input(param_name, param)) continue;
    if (data.lines) {
      if (status == formstat::GeneralFile) {
        read_general(*data.lines, store);
        data.lines.reset();
      } else if (!read_data_file(*data.lines, data.version, store)) {
        return;
      }
    }
    if (param.lines) read_param_file(*param.lines, param.version, params);
    return;
  }
}

}  // namespace data
