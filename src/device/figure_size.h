// A figure's size as the user writes it: "16cm,12cm", "6in,4in", "160mm,120mm",
// "450pt,340pt", or "page" for the landscape page cropped to what was drawn.
#pragma once
#include <string>
#include <string_view>

namespace device {

struct FigureSize {
  double width = 0, height = 0;  // points; 0 x 0 is the page
  bool page() const { return width == 0 && height == 0; }
};

// The smallest and largest side a figure may have, in points (1 cm and 1 m).
inline constexpr double kMinFigureSide = 72.0 / 2.54;
inline constexpr double kMaxFigureSide = 7200.0 / 2.54;

// The size a text gives; false when it is not a size (or a side is out of range).
// Blanks around the parts are allowed and the units may be written in capitals.
bool parse_figure_size(std::string_view text, FigureSize& size);

// The size as the user would write it: "page", or both sides in centimetres.
std::string figure_size_text(const FigureSize& size);

}  // namespace device
