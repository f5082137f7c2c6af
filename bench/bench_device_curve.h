// The benchmark curve: 50,000 points of a damped wave across the default grid's window.
#pragma once
#include <cmath>
#include <vector>

struct BenchCurve {
  std::vector<float> x, y;
  explicit BenchCurve(int n = 50000) : x(n), y(n) {
    for (int i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(n - 1);
      x[i] = 10.0f * t;
      y[i] = 50.0f + 45.0f * std::exp(-2.0f * t) * std::sin(60.0f * t);
    }
  }
};
