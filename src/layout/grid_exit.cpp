// Grid Layout: the checks made on every way out of the form.
#include <cmath>

#include "layout/grid_detail.h"
#include "layout/layout_detail.h"
#include "screen/screen.h"

namespace layout::grid {
namespace {
// A refusal in a pop-up window; the user acknowledges it with a key.
void refuse(std::string_view message, char letter) {
  const int32_t hilit = screen::colors().IHILIT;
  screen::WINDOW(7, 10, 34, 78, hilit, nullptr, 0);
  screen::WRITS(8, 36, hilit, message);
  if (letter != 0) screen::WRITS(8, 40, 1, hilit, std::string_view(&letter, 1));
  screen::WRITS(9, 36, hilit, " - please hit <return> and re-try ");
  screen::BEEP();
  screen::GETKEY();
  screen::WINDOW(7, 10, 34, 78, hilit, nullptr, 1);
}

// A logarithmic axis needs limits above 0; returns the field to correct, or 0.
int32_t log_limits_problem(util::Text<3>& type, float lo, float hi, int32_t lo_field,
                           std::string_view message) {
  if (!detail::log_type(type)) return 0;
  type = "LOG";
  if (lo > 0.0f && hi > 0.0f) return 0;
  refuse(message, 0);
  return lo <= 0.0f ? lo_field : lo_field + 1;
}
}  // namespace

bool exit_checks(data::PlotParams& p, int32_t& n) {
  if (p.XMX == p.XMN || p.YMX == p.YMN) {
    const bool x = p.XMX == p.XMN;
    refuse("For  -axis, axis limits cannot be equal.", x ? 'X' : 'Y');
    n = x ? 31 : 33;
    return false;
  }
  // Both axes are checked before either is converted, so a refusal never leaves one
  // axis holding logarithms while the form still shows real limits.
  if (int32_t bad = log_limits_problem(p.XTYPE, p.XMN, p.XMX, 31, " For LOG X-axis, axis limits must be >0.")) {
    n = bad;
    return false;
  }
  if (int32_t bad = log_limits_problem(p.YTYPE, p.YMN, p.YMX, 33, " For LOG Y-axis, axis limits must be >0.")) {
    n = bad;
    return false;
  }
  if (detail::stored_log(p.XTYPE)) {
    p.XMN = std::log10(p.XMN);
    p.XMX = std::log10(p.XMX);
  }
  if (detail::stored_log(p.YTYPE)) {
    p.YMN = std::log10(p.YMN);
    p.YMX = std::log10(p.YMX);
  }
  return true;
}

void convert_additional_limits(std::span<data::AxisRecord> axes, bool was_log, bool now_log,
                               float lo1, float hi1) {
  if (was_log == now_log) return;
  for (size_t k = 1; k < axes.size(); ++k) {
    data::AxisRecord& a = axes[k];
    float lo = a.AXMIN, hi = a.AXMAX;
    if (now_log) {
      lo = lo > 0.0f ? std::log10(lo) : NAN;
      hi = hi > 0.0f ? std::log10(hi) : NAN;
    } else {
      lo = std::pow(10.0f, lo);
      hi = std::pow(10.0f, hi);
    }
    // A limit with no logarithm (0 or below), or a logarithm too large for a real, has
    // no value on the new scale: the axis takes the first axis's limits, already on it.
    const bool usable = std::isfinite(lo) && std::isfinite(hi);
    a.AXMIN = usable ? lo : lo1;
    a.AXMAX = usable ? hi : hi1;
  }
}

}  // namespace layout::grid
