// Recovery files: when the program is ended by a signal (a closed terminal, a kill)
// while the tables or the plot description hold changes never stored, both are written
// beside the settings file in the DATA and PLOT PARAMETERS formats; the next start reads
// them back and says so on the menu's message row.
#include <filesystem>

#include "core/core.h"
#include "data/data.h"

namespace core {
namespace {

namespace fs = std::filesystem;

struct RecoveryFiles {
  std::string data, params;
};

RecoveryFiles recovery_files(const Session& s) {
  const fs::path dir = fs::path(s.settings_path).parent_path();
  return {(dir / kRecoveryData).string(), (dir / kRecoveryParams).string()};
}

template <typename Write>
bool write_file(const std::string& path, Write write) {
  int error = 0;
  auto file = data::OutputFile::open(path, error);
  return file && write(*file) == 0 && file->commit() == 0;
}

}  // namespace

bool write_recovery(Session& s) {
  if (!s.saved.changed(s.store, s.params)) return false;
  const RecoveryFiles files = recovery_files(s);
  const bool tables = write_file(files.data, [&](data::ByteSink& out) { return data::write_data_file(out, s.store); });
  const bool params = write_file(files.params, [&](data::ByteSink& out) { return data::write_param_file(out, s.params); });
  return tables && params;
}

void read_recovery(Session& s) {
  const RecoveryFiles files = recovery_files(s);
  std::error_code ec;
  if (!fs::exists(files.data, ec) && !fs::exists(files.params, ec)) return;
  bool read = true;
  int error = 0;
  if (auto in = data::InputLines::open_file(files.data, error)) {
    const data::Version version = data::read_version(*in);
    read = data::read_data_file(*in, version, s.store) && read;
  }
  if (auto in = data::InputLines::open_file(files.params, error)) {
    const data::Version version = data::read_version(*in);
    read = data::read_param_file(*in, version, s.params) && read;
  }
  // Read back, the files step aside ("~"): a later start must not read them again, and
  // the work they hold counts as unsaved until it is stored.
  for (const std::string& path : {files.data, files.params}) fs::rename(path, path + "~", ec);
  s.menu_message = {std::string(read ? "Unsaved work of the last run read back from "
                                : "Unsaved work of the last run partly read from ") +
              std::string(kRecoveryData) + " and " + std::string(kRecoveryParams)};
}

}  // namespace core
