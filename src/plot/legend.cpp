// The legend codes at the start of a label or note line: "$2$12$3$12Speed" asks for
// marker 2 in colour 12 and line style 3 in colour 12 in front of the text "Speed".
#include <cstdint>
#include <string_view>

#include "plot/plot.h"

namespace plot {

namespace {

// Reads the text by 1-based position; past the end reads as a blank.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  char at(int32_t k) const {
    return k >= 1 && static_cast<size_t>(k) <= text_.size() ? text_[k - 1] : ' ';
  }
  static bool digit(char c) { return c >= '0' && c <= '9'; }
  static bool style_digit(char c) { return c >= '0' && c <= '5'; }

  // A style digit "0".."5", then optionally "$" and a colour of one or two digits.
  void style_and_colour(int32_t& k, int32_t& style, int32_t& colour) const {
    if (!style_digit(at(k))) return;
    style = at(k) - '0';
    ++k;
    if (at(k) != '$') return;
    ++k;
    if (!digit(at(k))) return;
    colour = at(k) - '0';
    ++k;
    if (!digit(at(k))) return;
    colour = 10 * colour + (at(k) - '0');
    ++k;
  }

 private:
  std::string_view text_;
};

}  // namespace

Legend parse_legend(std::string_view text) {
  Legend legend;
  Cursor c(text);
  if (c.at(1) != '$') return legend;
  int32_t k = 2;
  c.style_and_colour(k, legend.MS, legend.MC);
  if (c.at(k) == '$') {
    ++k;
    c.style_and_colour(k, legend.LS, legend.LC);
  }
  legend.K = k;
  return legend;
}

}  // namespace plot
