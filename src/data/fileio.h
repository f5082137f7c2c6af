// Files as the data readers and writers use them: the platform's line reader and safe
// output file (platform/files.h), the byte sink the writers fill (platform/printer.h),
// and the host path of a file name field.
#pragma once
#include <string>
#include <string_view>

#include "platform/files.h"

namespace data {

using platform::ByteSink;
using platform::file_exists;
using platform::InputLines;
using platform::OutputFile;
using platform::StringSink;

// The host path of a 48-character file name field: blanks around it cut, the fixed
// drive prefix and backslashes as the directory services take them. Empty when the
// name names another drive.
std::string file_path(std::string_view name);

}  // namespace data
