/*
 * Reads the NIST regression reference files used by the fit tests, looking for their directory in
 * either of two locations relative to the source tree. Each line is split into blank-separated
 * tokens: lines that start with B and a number give a certified parameter and its standard
 * deviation, a line mentioning the standard deviation gives the residual one, and two-number lines
 * after the "Data:  y" header give y then x. Returns no value when the directory, the file, the
 * data or the certified parameters are missing, so callers can skip.
 */
#include "fit/nist_data.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fit_test {

namespace {

bool parse_double(const std::string& token, double& value) {
  const char* first = token.data();
  const char* last = first + token.size();
  // from_chars accepts no leading plus, so one is stepped over, and the whole token must be
  // consumed: "1.5x" is refused.
  if (first != last && *first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && ptr == last;
}

std::vector<std::string> tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

}  // namespace

std::string nist_dir() {
  // Beside the main checkout, or two levels up from a worktree in a folder of worktrees.
  for (const std::string dir : {MIRADOX_SOURCE_DIR "/../shared/oracles/nist/",
                                MIRADOX_SOURCE_DIR "/../../shared/oracles/nist/"})
    if (std::filesystem::is_directory(dir)) return dir;
  // An empty path means neither location exists; load_nist takes it as no data.
  return std::string();
}

std::optional<NistData> load_nist(const std::string& name) {
  const std::string dir = nist_dir();
  if (dir.empty()) return std::nullopt;
  std::ifstream in(dir + name + ".dat");
  if (!in) return std::nullopt;

  NistData d;
  bool in_data = false;
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> t = tokens(line);
    if (t.empty()) continue;
    double a = 0, b = 0, c = 0;
    if (in_data) {
      // Data lines hold y first, then x; lines with any other token count are ignored.
      if (t.size() == 2 && parse_double(t[0], a) && parse_double(t[1], b)) {
        d.y.push_back(static_cast<float>(a));
        d.x.push_back(static_cast<float>(b));
      }
    } else if (t[0] == "Data:" && t.size() >= 2 && t[1] == "y") {
      in_data = true;
    } else if (t.size() >= 3 && t[0].size() >= 2 && t[0][0] == 'B' &&
               parse_double(t[0].substr(1), a) && parse_double(t[1], b) &&
               parse_double(t[2], c)) {
      d.certified.push_back(b);
      d.certified_sd.push_back(c);
    } else if (line.find("Standard Deviation") != std::string::npos &&
               parse_double(t.back(), a)) {
      d.residual_sd = a;
    }
  }
  if (d.x.empty() || d.certified.empty()) return std::nullopt;
  return d;
}

}  // namespace fit_test
