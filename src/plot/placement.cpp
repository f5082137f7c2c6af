// Placing the note block or a free label by hand: prompts at the top of the plot, the
// cross-hair, a preview of the item at the chosen place and "OK (Y/N) ?". Everything is
// drawn in XOR, so the plot is left untouched; the accepted place is stored in the plot
// parameter set, so later plots put the item there without asking.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "device/device.h"
#include "plot/plot.h"
#include "screen/screen.h"

namespace plot {

namespace {

constexpr float kCrossHair = 0.06f;
constexpr float kPreviewHeight = 0.18f;
constexpr float kPromptHeight = 0.155f;
constexpr int32_t kPromptCount = -60;  // 60 characters, XOR

// A prompt line at pixel column 10 and the given pixel row, in XOR: drawn twice, gone.
void prompt(device::Library& lib, int32_t row, std::string_view text) {
  std::string line(text.substr(0, 60));
  device::PTEXT(lib, 10.0f, static_cast<float>(row), 5, kPromptHeight, 0.0f, 13, line,
                kPromptCount);
}

void prompts(device::Library& lib, std::string_view first) {
  prompt(lib, 10, first);
  prompt(lib, 19, "and hit CARRIAGE RETURN");
}

// One round of the sequence; true when the user accepted the place (any key but N).
bool one_round(device::Library& lib, std::string_view first, std::string_view preview,
               int32_t preview_count, float& X, float& Y) {
  prompts(lib, first);
  screen::BEEP();
  int32_t key = 0;
  CURSOR(lib, X, Y, kCrossHair, 0.0f, key, X, Y);
  prompts(lib, first);
  device::PTEXT(lib, X, Y, 1, kPreviewHeight, 0.0f, 12, preview, -preview_count);
  prompt(lib, 10, "OK (Y/N) ?");
  screen::BEEP();
  uint8_t answer = screen::GETKEY();
  prompt(lib, 10, "OK (Y/N) ?");
  device::PTEXT(lib, X, Y, 1, kPreviewHeight, 0.0f, 12, preview, -preview_count);
  return answer != 'N' && answer != 'n';
}

}  // namespace

void place_notes(device::Library& lib, data::PlotParams& params, float& X, float& Y) {
  while (!one_round(lib, "Move cursor to upper left corner of notes.", "START HERE", 10, X, Y)) {
  }
  params.NCURS = false;
  params.XNOTE = (X - lib.XMIN) / (lib.XMAX - lib.XMIN);
  params.YNOTE = (Y - lib.YMIN) / (lib.YMAX - lib.YMIN);
}

void place_label(device::Library& lib, data::PlotParams& params, int32_t i, float& X, float& Y) {
  const util::Text<40>& text = params.LABTXT[i - 1];
  std::string first = "Move cursor to start of label:" + text.str();
  while (!one_round(lib, first, text.view(), 40, X, Y)) {
  }
  bool xlog = params.XTYPE == "LOG", ylog = params.YTYPE == "LOG";
  params.XLAB[i - 1] = xlog ? static_cast<float>(std::pow(10.0, X)) : X;
  params.YLAB[i - 1] = ylog ? static_cast<float>(std::pow(10.0, Y)) : Y;
  params.LCURS[i - 1] = false;
}

}  // namespace plot
