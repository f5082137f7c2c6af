// The real readers of the file formats the program writes (pdftotext, pdftoppm, xmllint,
// rsvg-convert, Ghostscript), run as commands. In CI (CI=true) a missing reader fails the
// test; elsewhere the test is skipped with a note.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace testing_support {

struct CommandResult {
  int status = -1;
  std::string output;  // standard output and standard error together
};

inline CommandResult run_command(const std::string& command) {
  CommandResult r;
  std::FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline bool reader_available(const std::string& name) {
  return run_command("command -v " + name).status == 0;
}

inline bool in_ci() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

// Single-quoted for the shell.
inline std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace testing_support

// Use at the top of a test body: fails in CI, skips elsewhere, when `name` is not installed.
#define REQUIRE_READER(name)                                                        \
  do {                                                                              \
    if (!testing_support::reader_available(name)) {                                 \
      if (testing_support::in_ci()) FAIL() << "reader " << (name) << " is missing"; \
      GTEST_SKIP() << "reader " << (name) << " is not installed";                   \
    }                                                                               \
  } while (0)
