// Figure sizes written and read.
#include "device/figure_size.h"

#include <array>
#include <charconv>
#include <cctype>
#include <cmath>

namespace device {

namespace {

// Blanks at both ends go; the cast keeps a byte above 127 a valid argument to std::isspace.
std::string_view stripped(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

std::string lower(std::string_view t) {
  std::string out(t);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// One side: a number and its unit.
bool read_side(std::string_view text, double& points) {
  std::string t = lower(stripped(text));
  struct Unit {
    std::string_view name;
    double points;
  };
  static constexpr std::array<Unit, 4> kUnits = {
      {{"cm", 72.0 / 2.54}, {"mm", 72.0 / 25.4}, {"in", 72.0}, {"pt", 1.0}}};
  for (const Unit& u : kUnits) {
    // The unit must follow at least one character, so a bare "cm" is no side; capitals were
    // already lowered.
    if (t.size() <= u.name.size() || !t.ends_with(u.name)) continue;
    std::string_view number = stripped(std::string_view(t).substr(0, t.size() - u.name.size()));
    double v = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    // The whole text before the unit must be one finite number: "12 x cm" or "+5cm" fail, since
    // from_chars takes no plus sign.
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(v)) return false;
    // For example 16cm gives 16 × 72 / 2.54 ≈ 453.54 points.
    points = v * u.points;
    // A side given as exactly 1 cm or 1 m may land a rounding step outside the range.
    const double slack = 1e-9 * kMaxFigureSide;
    return points >= kMinFigureSide - slack && points <= kMaxFigureSide + slack;
  }
  // No unit matched, as in "16" or "16px".
  return false;
}

std::string centimetres(double points) {
  char buf[32];
  // 453.54 points become "16.00", trimmed to "16cm"; 12.5 cm gives "12.5cm".
  auto r = std::to_chars(buf, buf + sizeof buf, points * 2.54 / 72.0, std::chars_format::fixed, 2);
  std::string s(buf, r.ptr);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s + "cm";
}

}  // namespace

bool parse_figure_size(std::string_view text, FigureSize& size) {
  std::string_view t = stripped(text);
  if (lower(t) == "page") {
    size = FigureSize{};
    return true;
  }
  // Split at the first comma; any further comma lands in the height and fails it.
  size_t comma = t.find(',');
  if (comma == std::string_view::npos) return false;
  FigureSize s;
  // `size` is written only when both sides read, so a failed text leaves it as it was.
  if (!read_side(t.substr(0, comma), s.width) || !read_side(t.substr(comma + 1), s.height))
    return false;
  size = s;
  return true;
}

std::string figure_size_text(const FigureSize& size) {
  if (size.page()) return "page";
  return centimetres(size.width) + "," + centimetres(size.height);
}

}  // namespace device
