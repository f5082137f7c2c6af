// The in-place field editor and the numeric, integer and yes/no entry loops around it.
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "screen/screen.h"

namespace screen {
namespace {

// One row of cells from left to right inclusive. paint changes only the attributes and keeps the
// characters.
struct Field {
  int32_t row, left, right;
  platform::Video& v;
  void paint(int32_t attr) {
    for (int32_t c = left; c <= right; ++c) v.put(row, c, v.get(row, c).ch, static_cast<uint8_t>(attr));
  }
  void blank(int32_t from, int32_t attr) {
    for (int32_t c = from; c <= right; ++c) v.put(row, c, ' ', static_cast<uint8_t>(attr));
  }
  void put(int32_t col, uint8_t ch, int32_t attr) { v.put(row, col, ch, static_cast<uint8_t>(attr)); }
  uint8_t ch(int32_t col) const { return v.get(row, col).ch; }
};

// Waits for a key; with a mouse, a move far enough from the reference point ends the
// wait as one of the four arrow exits.
platform::Key next_key(platform::Frontend& fe, int32_t& mouse_exit) {
  mouse_exit = 0;
  if (!fe.mouse().present) return fe.wait_key();
  for (;;) {
    if (auto k = fe.poll_key()) return *k;
    platform::MouseState m = fe.mouse();
    // The offsets are taken from the point where EDFLD parks the mouse. A horizontal move of 16 or
    // more is tested before a vertical one of 8; for example, dx = -20 ends the wait as Left.
    int dx = m.x - 320, dy = m.y - 96;
    if (std::abs(dx) >= 16) mouse_exit = dx < 0 ? exitkey::Left : exitkey::Right;
    else if (std::abs(dy) >= 8) mouse_exit = dy < 0 ? exitkey::Up : exitkey::Down;
    // The empty key returned here is ignored, because the caller tests mouse_exit first.
    if (mouse_exit) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

int32_t EDFLD(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD) {
  platform::Video& v = tk().video;
  platform::Frontend& fe = tk().frontend;
  Field f{IROW, ICOL, ICOL + NCH - 1, v};
  // The first cell's attribute is kept so that an unchanged field can be painted back to it.
  const int32_t entry_attr = v.get(IROW, ICOL).attr;
  f.paint(IATTE);
  int32_t cur = ICOL;
  bool changed = false, first = true;
  // The mouse is parked at the reference point, so only moves made during this edit can end it.
  if (fe.mouse().present) fe.set_mouse(320, 96);

  int32_t key = 0;
  while (key == 0) {
    v.set_cursor(IROW, cur);
    int32_t mouse_exit = 0;
    platform::Key k = next_key(fe, mouse_exit);
    if (mouse_exit) {
      key = mouse_exit;
      break;
    }
    bool beeped = false;
    if (k.ch != 0) {
      uint8_t c = k.ch;
      // While no accepted key has come yet, a printable key first blanks the field from the cursor
      // onward, so typing replaces the old contents. Any key that does not beep clears `first`.
      if (first && c >= 32 && c <= 127) f.blank(cur, v.get(IROW, cur).attr);
      if (c == 13) key = exitkey::Return;
      else if (c == 9) key = exitkey::Right;
      else if (c == 27) key = exitkey::Esc;
      else if (c == 8) {
        if (cur == f.left) beeped = true;
        else --cur;
      } else if (c >= 32 && c <= 254) {
        // Characters 32..254 overwrite in place. At the right end the cursor stays and beeps, so
        // further typing replaces the last cell.
        f.put(cur, c, IATTE);
        changed = true;
        if (cur == f.right) SHORT_BEEP();
        else ++cur;
      } else {
        beeped = true;
      }
    } else {
      switch (k.scan) {
        case platform::scan::ShiftTab: key = exitkey::Left; break;
        case platform::scan::Up: case platform::scan::Down:
        // These keys, like F1..F10 below, end the field with their own scan code as the exit key.
        case platform::scan::PgUp: case platform::scan::PgDn: key = k.scan; break;
        case platform::scan::Home: cur = f.left; break;
        case platform::scan::End: cur = f.right; break;
        case platform::scan::Left:
          if (cur == f.left) key = exitkey::Left;
          else --cur;
          break;
        case platform::scan::Right:
          if (cur == f.right) key = exitkey::Right;
          else ++cur;
          break;
        case platform::scan::CtrlLeft:
          // Ctrl-Left and Ctrl-Right jump seven columns; they stop at the field end with a beep.
          if (cur - 7 < f.left) { cur = f.left; SHORT_BEEP(); }
          else cur -= 7;
          break;
        case platform::scan::CtrlRight:
          if (cur + 7 > f.right) { cur = f.right; SHORT_BEEP(); }
          else cur += 7;
          break;
        case platform::scan::CtrlEnd: f.blank(cur, IATTE); break;
        case platform::scan::Ins:
          // Ins shifts the cells from the cursor one place right, losing the last character, and
          // opens a blank at the cursor; Del shifts them left and blanks the last cell.
          for (int32_t c = f.right; c > cur; --c) f.put(c, f.ch(c - 1), IATTE);
          f.put(cur, ' ', IATTE);
          changed = true;
          break;
        case platform::scan::Del:
          for (int32_t c = cur; c < f.right; ++c) f.put(c, f.ch(c + 1), IATTE);
          f.put(f.right, ' ', IATTE);
          changed = true;
          break;
        default:
          if (k.scan >= platform::scan::F1 && k.scan <= platform::scan::F10) key = k.scan;
          else beeped = true;
      }
    }
    if (beeped) SHORT_BEEP();
    else first = false;
  }

  // An unchanged field gets its entry attribute back. A changed field is painted IATTD, or the
  // entry attribute when IATTD is 0; when IATTD equals IATTE it keeps the editing attribute.
  if (!changed) f.paint(entry_attr);
  else if (IATTD != IATTE) f.paint(IATTD != 0 ? IATTD : entry_attr);
  v.set_cursor(std::min(IROW + 1, 24), 0);
  return key;
}

int32_t GETFLD(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD,
               std::string& TEXT) {
  int32_t IKEY = EDFLD(IROW, ICOL, NCH, IATTE, IATTD);
  // The text is read back from the screen, so it is exactly what the field shows, NCH characters
  // long.
  TEXT = READS(IROW, ICOL, NCH);
  return IKEY;
}

int32_t PUTITF(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD,
               float& VALUE) {
  if (NCH > 15) {
    CLS();
    console_line(" ** ERROR - NCH>15 IN PUTITF.");
    throw ProgramStop(" ** ERROR - NCH>15 IN PUTITF.");
  }
  // Esc returns with VALUE as it was on entry, whatever was typed.
  const float remembered = VALUE;
  for (;;) {
    std::string scratch;
    const int32_t IKEY = GETFLD(IROW, ICOL, NCH, IATTE, IATTD, scratch);
    if (IKEY == exitkey::Esc) {
      VALUE = remembered;
      return IKEY;
    }
    int32_t IEND = 0, ISTAT = 0;
    float v = 0.0f;
    GETVAL(scratch, 1, NCH, IEND, v, ISTAT);
    // Unparseable or non-finite input beeps and the field is edited again, so only Esc or a usable
    // number ends the loop.
    if (ISTAT == 0 && std::isfinite(v)) {
      VALUE = v;
      return IKEY;
    }
    BEEP();
  }
}

int32_t PUTITI(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD,
               int32_t& IVAL) {
  float value = static_cast<float>(IVAL);
  const int32_t IKEY = PUTITF(IROW, ICOL, NCH, IATTE, IATTD, value);
  if (IKEY == exitkey::Esc) return IKEY;
  // Values beyond the integer range are held at its ends instead of overflowing.
  constexpr float kMax = 2147483520.0f;  // largest float below 2^31
  value = std::fmax(std::fmin(value, kMax), -kMax);
  // The conversion truncates toward zero; for example, 2.7 becomes 2 and 3e9 was first held to
  // 2147483520.
  IVAL = static_cast<int32_t>(value);
  return IKEY;
}

int32_t PUTYN(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTE, int32_t IATTD, char& ANS) {
  for (;;) {
    std::string text;
    const int32_t IKEY = GETFLD(IROW, ICOL, NCH, IATTE, IATTD, text);
    // Only the first character counts, so "yes" gives Y. Every exit key, Esc included, returns
    // only when that character is Y or N.
    char first = text.empty() ? ' ' : text[0];
    if (first == 'Y' || first == 'y') {
      ANS = 'Y';
      return IKEY;
    }
    if (first == 'N' || first == 'n') {
      ANS = 'N';
      return IKEY;
    }
    BEEP();
  }
}

}  // namespace screen
