// Reader for the NIST StRD linear least-squares reference files kept beside the
// project (certified coefficients, residual standard deviation, the data pairs).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace fit_test {

struct NistData {
  std::vector<double> certified;     // B0, B1, ... as certified
  std::vector<double> certified_sd;  // their certified standard deviations
  double residual_sd = 0;         // certified residual standard deviation
  std::vector<float> x, y;        // the data as a table holds it: 32-bit reals
};

// The folder of the reference files; empty when it is not there.
std::string nist_dir();
// The named data set ("Norris"), or nothing when its file cannot be read.
std::optional<NistData> load_nist(const std::string& name);

}  // namespace fit_test

// Ends the calling test when the data set D was not found: skipped on a developer's
// machine without the data folder, failed in CI, where it must be there.
#define NIST_DATA_OR_SKIP(d)                                                              \
  if (!(d)) {                                                                             \
    if (testing_support::running_in_ci()) FAIL() << "NIST reference data not found";     \
    GTEST_SKIP() << "NIST reference data not found";                                      \
  }
