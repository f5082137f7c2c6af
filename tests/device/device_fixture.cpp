// Golden-file comparison and the Ghostscript check for the device tests.
#include "device_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

// When MIRADOX_UPDATE_GOLDEN is exactly "1", the actual output is written over the golden copy and
// nothing is compared, so that run cannot fail here; any other value compares.
void expect_golden(const std::string& name, const std::string& actual) {
  std::string path = std::string(MIRADOX_SOURCE_DIR) + "/tests/golden/device/" + name;
  const char* update = std::getenv("MIRADOX_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    testing_support::write_file(path, actual);
    return;
  }
  std::string expected = testing_support::read_file(path);
  // A missing or empty golden file both read as an empty string, and the ASSERT returns from this
  // function before a comparison against nothing is printed.
  ASSERT_FALSE(expected.empty()) << "no golden file " << path
                                 << " (run with MIRADOX_UPDATE_GOLDEN=1 to create it)";
  EXPECT_EQ(expected, actual) << "output differs from " << path;
}

namespace {
// What a shell command writes, standard error with it, and its wait status (-1 when it
// could not be run).
std::string command_output(const std::string& command, int& status) {
  // Preset so that a command popen cannot start leaves -1 with empty output, which
  // ghostscript_problems tells apart from a run that printed something.
  status = -1;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string output;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) output.append(buf, n);
  status = pclose(pipe);
  return output;
}
}  // namespace

std::string ghostscript_problems(const std::string& path) {
  int status = 0;
  const std::string output =
      command_output("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + path + "' 2>&1", status);
  if (status == -1 && output.empty()) return "cannot run gs";
  // Passing needs a real wait status that shows a normal exit with code 0.
  bool ok = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // Ghostscript can exit 0 and still print an error, so either spelling in the output also counts
  // as a problem.
  if (ok && output.find("Error") == std::string::npos && output.find("error") == std::string::npos)
    return "";
  return output.empty() ? "gs exit status " + std::to_string(status) : output;
}

std::string ghostscript_text(const std::string& path) {
  int status = 0;
  // The status is ignored here: whatever gs prints, error messages included, comes back as the
  // text.
  return command_output("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -o - '" + path + "' 2>&1", status);
}
