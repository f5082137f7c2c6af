// The program core: start-up and store sizing, display settling, the main menu and its
// dispatch, resizing the store, the temporary exit, the settings file.
#pragma once
#include <cstdint>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"
#include "platform/files.h"

namespace core {

// ---- Start-up (sizing screen, storage search, settings file)
void startup(Session& s);  // everything before the main menu; then settle_display
struct SizingResult {
  int32_t MAXTAB, MAXROW, MAXCOL;
};
// The storage search and the DOS reserve back-off of one pass; `first` selects rows.
// Returns nothing when the back-off request fails (the caller decides what follows).
std::optional<SizingResult> size_store(Session& s, int32_t MAXTAB, int32_t MAXROW, int32_t MAXCOL,
                                       int32_t KDOS, bool first);

// A row count on a screen line that outgrows its designed Iw field: it widens to the
// right, pushing the text after it (`tail`) along, and puts the line back when it
// shrinks again, so a million rows read whole where four places would show asterisks.
class CountField {
 public:
  CountField(int32_t row, int32_t col, int width, std::string tail)
      : row_(row), col_(col), width_(width), tail_(std::move(tail)) {}
  void show(int64_t value, int32_t attr);

 private:
  int32_t row_, col_;
  int width_;
  std::string tail_;
  size_t widened_ = 0;  // length of the last widened text, 0 while the field fits
};

// ---- Settings file "MIRSET"
struct SettingsFile {
  bool exists = false;
  std::optional<std::array<int32_t, 8>> colours;
  std::optional<FileName> data_name, param_name;
  std::optional<std::array<int32_t, 4>> sizes;  // MAXTAB, MAXROW, MAXCOL, KDOS
  std::optional<int32_t> LASTDV;
};
SettingsFile read_settings(const std::string& path);
bool write_settings(const std::string& path, const Session& s);

// ---- Recovery files beside the settings file
// One run's recovery files: MIRRECOV-<pid>.DAT and .PAR (MIRRECOV.DAT and .PAR from
// older runs), either of which may be missing.
struct RecoverySet {
  std::string stem;          // the name without its extension
  std::string data, params;  // the paths of the files found, empty when missing
  std::filesystem::file_time_type written{};  // the newer file's time
};
// The sets in a folder ("" for the current one), newest first.
std::vector<RecoverySet> find_recovery_sets(const std::string& dir);
// Writes this run's pair when, after the start-up, the tables or the plot description
// changed since they were last stored or read, never over another run's files; names
// what it wrote ("" for nothing).
std::string write_recovery(Session& s);
// At start-up: reads back the newest set found, renames its files with a "~" and leaves
// for the menu's message row what it read and, when more sets wait, the next one.
void read_recovery(Session& s);

// ---- Display settling and the device prompt
void settle_display(Session& s);
void DEVASK(int32_t& IDEV);
std::string device_status_text(int32_t IDEV);  // empty for a code with no text

// ---- Main menu
void MNUSCR(Session& s, char& KEY);
char MNUCMD(Session& s);  // returns F, D, R, C or *
void main_loop(Session& s);
void menu_command(Session& s);  // one pass of the top-level loop
// The store question when the tables or the plot description changed since they were
// last stored or read, the settings file, and the end of the program; back to the menu
// (it returns) when the user gives the quit up with Esc or stores nothing.
void quit_sequence(Session& s);

// ---- Reconfigure and temporary exit
void reconfigure(Session& s);
void RECONF(int32_t& NEWTAB, int32_t& NEWROW, int32_t& NEWCOL, int32_t& NEWDOS, bool LNOMEM,
            int32_t& IKEY);
void TMPDOS(Session& s);
std::vector<std::string> child_environment(const std::vector<std::string>& own);
std::string command_interpreter();
// The start-up file of the temporary exit's shell, removed when dropped: it keeps the
// user's own start-up, sets the prompt and makes "EXIT" end the shell like "exit".
class ShellStartup {
 public:
  ShellStartup(const std::string& shell, std::string_view own_env);
  const std::vector<std::string>& args() const { return args_; }  // bash: --rcfile FILE
  // `env` with ENV naming the file, for shells other than bash.
  std::vector<std::string> environment(std::vector<std::string> env) const;

 private:
  std::optional<platform::TemporaryFile> file_;
  std::string env_;
  std::vector<std::string> args_;
};

// ---- What the menu hands to the other subsystems
void run_file_storage(Session& s, bool write);
void run_table_editor(Session& s);
void run_plot(Session& s);
void run_grid_layout(Session& s);
void run_specify_curves(Session& s);
void run_multiple_axes(Session& s, char direction);
void run_note_block(Session& s);

}  // namespace core
