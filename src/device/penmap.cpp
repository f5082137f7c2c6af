// The pen mapping screen: which plotter pen draws each screen colour. Shown before every
// pen-plotter plot with the run's current map; Return and Down go to the next colour,
// Up to the previous one (both wrap round), Esc or F10 leave. Pen numbers are not
// checked here: the plotter back end folds any number into its pens 1..8.
#include <string>

#include "device/device.h"
#include "screen/screen.h"

namespace device {

namespace {

constexpr int32_t kTop = 1, kBottom = 22, kLeft = 1, kRight = 20;
constexpr int32_t kColourColumn = 5, kPenColumn = 14, kFirstRow = 7;

void draw_frame() {
  const screen::ColorSet& c = screen::colors();
  screen::CLS();
  screen::FILBOX(kTop, kBottom, kLeft, kRight, ' ', c.IBACK);
  screen::BOX(kTop, kBottom, kLeft, kRight, c.ICAPT);
  screen::WRITS(2, 3, c.ICAPT, "Screen color    ");
  screen::WRITS(3, 3, c.ICAPT, "to pen # mapping");
  std::string rule = "\xC3" + std::string(kRight - kLeft - 1, '\xC4') + "\xB4";
  screen::WRITS(4, kLeft, c.ICAPT, rule);
  screen::WRITS(5, 3, c.ICAPT, "Screen    Pen   ");
  screen::WRITS(6, 3, c.ICAPT, " Color     #    ");
  screen::WRITS(22, 3, c.ICAPT, "    F10=done    ");
}

}  // namespace

void PENMAP(int32_t N, std::span<int32_t> PENS) {
  const int32_t n = std::min<int32_t>(N, static_cast<int32_t>(PENS.size()));
  if (n < 1) return;
  draw_frame();
  const screen::ColorSet& c = screen::colors();
  for (int32_t i = 1; i <= n; ++i) {
    screen::WRITI(kFirstRow + i - 1, kColourColumn, 2, c.ICAPT, i, "(I2)");
    screen::WRITI(kFirstRow + i - 1, kPenColumn, 2, c.IVALUE, PENS[i - 1], "(I2)");
  }
  int32_t i = 1;
  for (;;) {
    int32_t key = screen::PUTITI(kFirstRow + i - 1, kPenColumn, 2, c.IEDIT, c.IDONE, PENS[i - 1]);
    switch (key) {
      case screen::exitkey::Esc:
      case screen::exitkey::F10:
        screen::CLS();
        return;
      case screen::exitkey::Up:
        i = i == 1 ? n : i - 1;
        break;
      case screen::exitkey::Return:
      case screen::exitkey::Down:
        i = i == n ? 1 : i + 1;
        break;
      default:
        screen::BEEP();
        break;
    }
  }
}

}  // namespace device
