// Help on every screen. F12 at any key wait opens a framed window over the screen that
// says what the field under the cursor holds, which values it takes and what they mean,
// and which keys the screen knows; any key closes it and the screen comes back exactly
// as it was. A screen names itself with screen::HelpScreen; the texts live in data files
// of their own, one per family of screens (help/topics/*.inc).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend.h"
#include "platform/video.h"
#include "screen/screen.h"

namespace help {

// A part of a screen that help explains: cells rows r1..r2, columns c1..c2 (from 0).
struct Field {
  int r1 = 0, r2 = 0, c1 = 0, c2 = 0;
  std::string title;               // code page 437
  std::vector<std::string> body;   // code page 437; a line "@colours" shows the 16 colours
  bool holds(int row, int col) const { return row >= r1 && row <= r2 && col >= c1 && col <= c2; }
};

// What one screen says about itself.
struct Topic {
  std::string id, title;
  std::vector<std::string> intro;  // shown when the cursor is on no field
  std::vector<std::string> keys;
  std::vector<Field> fields;
  const Field* field_at(int row, int col) const;
};

// Reads topics from their text form: "screen ID TITLE", then indented intro lines,
// "keys" and indented key lines, "field ROWS COLS TITLE" (ROWS and COLS as "5" or
// "5-21") and its indented lines; "#" starts a comment line. UTF-8 in, code page 437
// kept. Throws std::invalid_argument naming the line of a malformed text.
std::vector<Topic> parse_topics(std::string_view text);

// Every topic of the program, read once from the data files.
const std::vector<Topic>& topics();
const Topic* find_topic(std::string_view id);

// One line inside the window; `attrs` is empty or gives an attribute per character
// (0 keeps the window's own).
struct Line {
  std::string text;
  std::vector<uint8_t> attrs;
  bool heading = false;
};
// Room inside the frame: 23 lines of 76 characters.
inline constexpr int kMaxLines = 23, kMaxWidth = 76;

// The window's lines for screen ID with the cursor at (row, col); a screen without a
// topic gets the general one.
std::vector<Line> compose(std::string_view id, int row, int col);

// A cell of the window on the 80 x 25 grid.
struct PlacedCell {
  int row, col;
  platform::Cell cell;
};
// The framed window, centred on the screen, in the given colours.
std::vector<PlacedCell> lay_out(std::string_view title, const std::vector<Line>& lines,
                                const screen::ColorSet& colours);

// Shows the window over the display (text cells, or the raster in a graphics mode),
// waits for one key from KEYS and puts back every cell, pixel and the cursor.
void show(platform::Video& video, platform::Frontend& keys, const screen::ColorSet& colours,
          std::string_view id);

// The front end that the program's screens read keys through: F12 opens help for the
// screen named in the live toolkit and never reaches the screen itself.
class HelpFrontend : public platform::FrontendFilter {
 public:
  HelpFrontend(platform::Frontend& inner, platform::Video& video) : FrontendFilter(inner), video_(video) {}
  platform::Key wait_key() override;
  std::optional<platform::Key> poll_key() override;

 private:
  void open_help();
  platform::Video& video_;
};

inline constexpr platform::Key kHelpKey{0, platform::scan::F12};

}  // namespace help
