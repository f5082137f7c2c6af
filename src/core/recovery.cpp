// Recovery files: when the program ends any way but the quit path (a closed terminal, a
// kill, a program stop, a fault) while the tables or the plot description hold changes
// never stored, both are written beside the settings file in the DATA and PLOT PARAMETERS
// formats, named after the process (MIRRECOV-<pid>.DAT and .PAR) so that two runs in one
// folder keep apart. The next start reads back the newest set it finds, says so on the
// menu's message row and names the next one, which the start after it reads.
#include <algorithm>
#include <filesystem>

#include "core/core.h"
#include "data/data.h"

namespace core {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStem = "MIRRECOV";
constexpr std::string_view kDataExt = ".DAT", kParamsExt = ".PAR";
constexpr size_t kMessageWidth = 78;  // a row of the menu's message area

fs::path recovery_dir(const Session& s) { return fs::path(s.settings_path).parent_path(); }

// A set's name without its extension: "MIRRECOV" (an older run's fixed name) or
// "MIRRECOV-" followed by digits and dashes.
bool is_recovery_stem(std::string_view stem) {
  if (stem.substr(0, kStem.size()) != kStem) return false;
  const std::string_view rest = stem.substr(kStem.size());
  if (rest.empty()) return true;
  return rest.size() > 1 && rest[0] == '-' &&
         std::all_of(rest.begin() + 1, rest.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

template <typename Write>
bool write_file(const fs::path& path, Write write) {
  int error = 0;
  auto file = data::OutputFile::open(path.string(), error);
  return file && write(*file) == 0 && file->commit() == 0;
}

// "MIRRECOV-<pid>", with "-2", "-3" ... after it while a set of that name is still there
// (an earlier run of the same process id whose work was not yet read back).
std::string free_stem(const fs::path& dir) {
  const std::string own = std::string(kStem) + "-" + std::to_string(platform::process_id());
  std::error_code ec;
  std::string stem = own;
  for (int n = 2; fs::exists(dir / (stem + std::string(kDataExt)), ec) ||
                  fs::exists(dir / (stem + std::string(kParamsExt)), ec);
       ++n)
    stem = own + "-" + std::to_string(n);
  return stem;
}

// "A.DAT and A.PAR", or "A.DAT and .PAR" where the full names would not fit after
// `lead` on one row; one name for a set of one file.
std::string set_names(const RecoverySet& set, size_t lead) {
  const std::string data = set.stem + std::string(kDataExt), params = set.stem + std::string(kParamsExt);
  if (set.data.empty()) return params;
  if (set.params.empty()) return data;
  const std::string both = data + " and " + params;
  return lead + both.size() <= kMessageWidth ? both : data + " and " + std::string(kParamsExt);
}

bool read_set(Session& s, const RecoverySet& set) {
  bool read = true;
  int error = 0;
  if (!set.data.empty()) {
    auto in = data::InputLines::open_file(set.data, error);
    read = in && data::read_data_file(*in, data::read_version(*in), s.store);
  }
  if (!set.params.empty()) {
    auto in = data::InputLines::open_file(set.params, error);
    read = in && data::read_param_file(*in, data::read_version(*in), s.params) && read;
  }
  return read;
}

}  // namespace

std::vector<RecoverySet> find_recovery_sets(const std::string& dir) {
  std::vector<RecoverySet> sets;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.empty() ? "." : dir, ec)) {
    const fs::path& path = entry.path();
    const std::string ext = path.extension().string(), stem = path.stem().string();
    if ((ext != kDataExt && ext != kParamsExt) || !is_recovery_stem(stem) || !entry.is_regular_file(ec)) continue;
    auto set = std::find_if(sets.begin(), sets.end(), [&](const RecoverySet& r) { return r.stem == stem; });
    if (set == sets.end()) {
      set = sets.insert(sets.end(), RecoverySet{});
      set->stem = stem;
    }
    (ext == kDataExt ? set->data : set->params) = path.string();
    set->written = std::max(set->written, entry.last_write_time(ec));
  }
  // Newest first; of two written in the same instant the higher name.
  std::sort(sets.begin(), sets.end(), [](const RecoverySet& a, const RecoverySet& b) {
    return a.written != b.written ? a.written > b.written : a.stem > b.stem;
  });
  return sets;
}

std::string write_recovery(Session& s) {
  if (!s.started || !s.saved.changed(s.store, s.params)) return {};
  const fs::path dir = recovery_dir(s);
  RecoverySet set;
  set.stem = free_stem(dir);
  set.data = (dir / (set.stem + std::string(kDataExt))).string();
  set.params = (dir / (set.stem + std::string(kParamsExt))).string();
  const bool tables = write_file(set.data, [&](data::ByteSink& out) { return data::write_data_file(out, s.store); });
  const bool params = write_file(set.params, [&](data::ByteSink& out) { return data::write_param_file(out, s.params); });
  if (!tables) set.data.clear();
  if (!params) set.params.clear();
  if (!tables && !params) return {};
  return (dir.empty() ? "" : dir.string() + "/") + set_names(set, 0);
}

void read_recovery(Session& s) {
  const std::vector<RecoverySet> sets = find_recovery_sets(recovery_dir(s).string());
  if (sets.empty()) return;
  const RecoverySet& newest = sets.front();
  const bool read = read_set(s, newest);
  // Read back, the files step aside ("~"): a later start must not read them again, and
  // the work they hold counts as unsaved until it is stored.
  std::error_code ec;
  for (const std::string& path : {newest.data, newest.params})
    if (!path.empty()) fs::rename(path, path + "~", ec);
  const std::string lead = read ? "Unsaved work of the last run read back from "
                                : "Unsaved work of the last run partly read from ";
  s.menu_message = {lead + set_names(newest, lead.size())};
  if (sets.size() > 1) {
    const std::string next = "The next start reads older unsaved work from ";
    s.menu_message.push_back(next + set_names(sets[1], next.size()));
  }
}

}  // namespace core
