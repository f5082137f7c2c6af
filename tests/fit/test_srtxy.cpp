// The pair sort (SRTXY).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "fit/fit.h"

namespace {

TEST(Srtxy, SortsPairsByX) {
  std::vector<float> x = {3, 1, 2}, y = {30, 10, 20};
  fit::SRTXY(x, y, 3);
  EXPECT_EQ(x, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(y, (std::vector<float>{10, 20, 30}));

  std::vector<float> one = {5}, other = {6};
  fit::SRTXY(one, other, 1);
  EXPECT_EQ(one[0], 5);
  EXPECT_EQ(other[0], 6);
  fit::SRTXY({}, {}, 0);

  // A count beyond the arrays sorts the arrays only.
  std::vector<float> short_x = {2, 1}, short_y = {0, 1};
  fit::SRTXY(short_x, short_y, 50);
  EXPECT_EQ(short_x, (std::vector<float>{1, 2}));
}

// The order of points with equal X is this sort's own, so it is checked against the
// sort written exactly as exchanges (gaps halved and made odd; exchange while the
// earlier X is strictly larger), on data full of equal keys.
void exchange_sort(std::vector<float>& X, std::vector<float>& Y) {
  const int n = static_cast<int>(X.size());
  int g = n;
  while ((g /= 2) != 0) {
    g |= 1;
    for (int j = g + 1; j <= n; ++j) {
      int i = j;
      for (;;) {
        const int k = i - g;
        if (!(X[k - 1] > X[i - 1])) break;
        std::swap(X[k - 1], X[i - 1]);
        std::swap(Y[k - 1], Y[i - 1]);
        if (k <= g) break;
        i = k;
      }
    }
  }
}

TEST(Srtxy, EqualKeysComeOutInTheSortsOwnOrder) {
  std::mt19937 gen(12345);
  std::uniform_int_distribution<int> key(0, 40);
  for (int n : {2, 7, 100, 1000, 4099}) {
    std::vector<float> x(n), y(n);
    for (int i = 0; i < n; ++i) {
      x[i] = static_cast<float>(key(gen));
      y[i] = static_cast<float>(i);
    }
    std::vector<float> rx = x, ry = y;
    exchange_sort(rx, ry);
    fit::SRTXY(x, y, n);
    EXPECT_TRUE(std::is_sorted(x.begin(), x.end()));
    EXPECT_EQ(x, rx) << n;
    EXPECT_EQ(y, ry) << n;
  }
}

// Input already in X order (the usual curve) is left as the full sort leaves it, with
// equal keys and with a NaN, which no ordering check may take for sorted.
TEST(Srtxy, OrderedInputAndNaNsAgreeWithTheFullSort) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::vector<float>> inputs = {
      {1, 1, 2, 2, 2, 3, 5, 5},
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
      {4, 5, 6, nan, 1, 2, 3, 0, 7, 8, 9},
      {nan, 3, 2, 1, 0, -1, -2, -3, -4},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, nan},
  };
  for (const std::vector<float>& input : inputs) {
    std::vector<float> x = input, y(input.size());
    for (size_t i = 0; i < y.size(); ++i) y[i] = static_cast<float>(i);
    std::vector<float> rx = x, ry = y;
    exchange_sort(rx, ry);
    fit::SRTXY(x, y, static_cast<int32_t>(x.size()));
    EXPECT_EQ(std::memcmp(x.data(), rx.data(), x.size() * sizeof(float)), 0);
    EXPECT_EQ(y, ry);
  }
}

}  // namespace
