// hp2xx as the reader of the plotter files the tests write.
#include "hpgl_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace {

// The number hp2xx's summary gives after `label`, or -1 when the label is missing.
long summary_count(const std::string& output, std::string_view label) {
  size_t at = output.find(label);
  if (at == std::string::npos) return -1;
  return std::strtol(output.c_str() + at + label.size(), nullptr, 10);
}

}  // namespace

std::string hp2xx_problems(const std::string& path, const std::string& png) {
  testing_support::TempDir scratch;
  std::string target = png.empty() ? scratch.file("out.png") : png;
  std::string command = "hp2xx -m png -f '" + target + "' '" + path + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "cannot run hp2xx";
  std::string output;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) output.append(buf, n);
  int status = pclose(pipe);
  bool ok = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // Its summary counts what it did not understand; a file read as nothing is no good.
  ok = ok && summary_count(output, "commands read:") > 0 &&
       summary_count(output, "command(s) ignored:") == 0 &&
       summary_count(output, "Unexpected event(s):") == 0 &&
       output.find("rror") == std::string::npos;
  if (ok) return "";
  return output.empty() ? "hp2xx exit status " + std::to_string(status) : output;
}
