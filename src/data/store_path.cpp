// The storing path of the File/Storage screen: the form, the name checks, the files
// prepared for writing (with the overwrite question), then the DATA file and the PLOT
// PARAMETERS file written. Each file replaces its old version only once it is written
// completely; a failed DATA write leaves both old files as they were.
#include <vector>

#include "data/data.h"
#include "data/report.h"
#include "screen/screen.h"

namespace data {
namespace {

void clear_panel() { screen::FILBOX(10, 19, 9, 71, ' ', screen::colors().ITEXT); }

// "Error trying to open file:" with the name and the file-name help, then a key. A link
// another user may have planted in a shared folder is named as the reason.
void open_failed(const FileName& name, int error) {
  const screen::ColorSet& c = screen::colors();
  clear_panel();
  screen::WRITS(10, 10, c.ITEXT, "Error trying to open file:");
  screen::WRITS(11, 10, 48, c.IHILIT, name.view());
  screen::WRITS(12, 10, c.ITEXT,
                error == platform::kForeignLink ? "Another user's link in a shared folder: not followed."
                                                : "Could be illegal drive, path or filename.");
  screen::FNHELP(13, c.ITEXT);
  screen::WRITS(19, 27, c.ITEXT, "(hit any key to continue)");
  screen::BEEPKY();
  clear_panel();
}

// The overwrite question for an existing file: true to overwrite; false with `gave_up`
// when the user wants neither, or with a new name typed into `name`.
bool may_overwrite(FileName& name, bool& gave_up) {
  const screen::ColorSet& c = screen::colors();
  clear_panel();
  screen::WRITS(10, 10, c.ITEXT, "The file:");
  screen::WRITS(11, 10, 48, c.IHILIT, name.view());
  screen::WRITS(12, 10, c.ITEXT, "already exists.  Do you want to overwrite it (Y/N) ? ");
  screen::SETCUR(12, 63);
  char ans = screen::ASKYNE();
  if (ans == 'Y') {
    clear_panel();
    return true;
  }
  screen::FILBOX(12, 12, 10, 73, ' ', c.ITEXT);
  screen::WRITS(12, 10, c.ITEXT, "Do you want to enter a new name (Y/N) ? ");
  screen::SETCUR(12, 50);
  ans = screen::ASKYNE();
  gave_up = ans == 'N';
  if (!gave_up) {
    screen::FILBOX(10, 12, 10, 73, ' ', c.ITEXT);
    screen::WRITS(10, 10, c.ITEXT, "Enter new file name or hit \"Esc\" to quit:");
    int32_t key = 0;
    std::string text;
    key = screen::GETFLD(11, 10, 48, c.IEDIT, c.IDONE, text);
    name = text;
    gave_up = key == screen::exitkey::Esc;
  }
  if (gave_up) clear_panel();
  return false;
}

bool same_names(const FileName& a, const FileName& b) { return a == b && !(a == "NONE"); }

void names_refused() {
  const screen::ColorSet& c = screen::colors();
  screen::WRITS(10, 14, c.IHILIT, " Data & Plot Parameters file names cannot be same. ");
  screen::BEEP();
  screen::WRITS(12, 14, 51, c.IHILIT, " Hit any key to try again ...");
  screen::GETKEY();
}

}  // namespace

void open_for_writing(FileName& name, int32_t& ISTAT, std::unique_ptr<OutputFile>& file) {
  file.reset();
  for (;;) {
    ISTAT = openstat::Open;
    const std::string path = file_path(name.view());
    if (file_exists(path)) {
      bool gave_up = false;
      if (!may_overwrite(name, gave_up)) {
        if (gave_up) {
          ISTAT = openstat::GaveUp;
          return;
        }
        continue;  // a new name: ask again about it
      }
    }
    int error = 0;
    file = OutputFile::open(path, error);
    if (!file) {
      open_failed(name, error);
      ISTAT = openstat::Failed;
    }
    return;
  }
}

std::vector<std::string> store_files(FileName& data_name, FileName& param_name, TableStore& store,
                                     PlotParams& params, SavedState& saved) {
  std::vector<ListedName> room(kListRoom);
  int32_t status = 0;
  Refused refused = Refused::None;
  for (;;) {
    file_form("WRITE", data_name, param_name, status, room, refused);
    clear_panel();
    if (status != formstat::Proceed) return {};  // Esc leaves, whatever the names
    if (!same_names(data_name, param_name)) break;
    names_refused();
    refused = Refused::Param;
  }
  std::unique_ptr<OutputFile> data_file, param_file;
  int32_t st = 0;
  if (!data_name.is_none()) open_for_writing(data_name, st, data_file);
  if (!param_name.is_none()) open_for_writing(param_name, st, param_file);
  const FileName* data_done = nullptr;
  const FileName* param_done = nullptr;
  if (data_file) {
    // After a failed write commit() keeps the old file and gives the write's error number.
    write_data_file(*data_file, store);
    int rc = data_file->commit();
    if (rc != 0) {
      show_write_error("DATA info", rc);
      return {};  // the parameter file's temporary goes with param_file
    }
    saved.tables_saved(store);
    data_done = &data_name;
  }
  if (param_file) {
    write_param_file(*param_file, params);
    int rc = param_file->commit();
    if (rc != 0) show_write_error("PLOT PARAMETERS", rc);
    else {
      saved.params_saved(params);
      param_done = &param_name;
    }
  }
  if (!data_done && !param_done) return {};
  return {files_done("stored", data_done, param_done)};
}

std::string files_done(std::string_view verb, const FileName* data_name, const FileName* param_name) {
  auto name = [](const FileName* n) {
    std::string_view v = n->view();
    return std::string(v.substr(0, v.find_last_not_of(' ') + 1));
  };
  std::string text(verb);
  if (data_name) text += " " + name(data_name);
  if (data_name && param_name) text += " and";
  if (param_name) text += " " + name(param_name);
  return text;
}

}  // namespace data
