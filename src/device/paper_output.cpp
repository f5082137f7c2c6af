// Paper devices' output files, opened through the platform's output file.
#include "device/paper_output.h"

#include "platform/files.h"

namespace device {

std::unique_ptr<platform::ByteSink> open_paper_file(const std::string& name, std::string& why) {
  int error = 0;
  std::unique_ptr<platform::OutputFile> file = platform::OutputFile::open(name, error);
  // `why` is written only on failure, so on success it keeps whatever the caller put in it.
  if (!file) why = name + ": " + platform::output_error_text(error);
  return file;
}

bool open_given_paper_file(Library& lib, std::unique_ptr<platform::ByteSink>& out,
                           std::string& file_name) {
  std::string why;
  // Assigning here drops any sink `out` held before, even when the open fails and leaves it null.
  out = open_paper_file(lib.paper.file_path, why);
  if (!out) {
    lib.paper.error = why;
    return false;
  }
  // The name changes only after a successful open; on failure `file_name` keeps its old value.
  file_name = lib.paper.file_path;
  return true;
}

bool failure_given_to_record(Library& lib, const std::string& why) {
  if (lib.paper.file_path.empty()) return false;
  // Prefixed with the record's path, like open_paper_file's own reasons.
  lib.paper.error = lib.paper.file_path + ": " + why;
  return true;
}

}  // namespace device
