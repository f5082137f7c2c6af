// The host path of a file name field.
#include "data/fileio.h"

#include "platform/dosfs.h"

namespace data {

std::string file_path(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  return platform::host_path(name).value_or(std::string());
}

}  // namespace data
