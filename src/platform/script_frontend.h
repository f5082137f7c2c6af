// The headless frontend: keys come from a script, nothing touches the terminal.
//
// Script format (stable; other tools depend on it):
//  - printable characters type themselves (the blank included); line ends are ignored;
//  - key names in angle brackets: <Enter> <Esc> <Tab> <S-Tab> <BS> <Up> <Down> <Left>
//    <Right> <PgUp> <PgDn> <Home> <End> <Ins> <Del> <C-Left> <C-Right> <C-End> <F1>..<F10>,
//    <C-c> <C-y> <C-z> (Ctrl-C, Ctrl-Y, Ctrl-Z), and <lt> and <lb> for a literal "<" and "{";
//  - directives in braces: {screen} prints the 25 text rows as UTF-8 (trailing blanks
//    removed) and a line "----"; {png PATH} writes the raster (graphics mode) or a
//    rendering of the text screen (text mode) as a PNG file;
//  - directives run when the program next waits for a key, in script order, before that
//    key is given;
//  - when the program waits for a key and the script has none left, the screen is printed
//    as by {screen} and the run ends (exit status 3 in the program).
#pragma once
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend.h"

namespace platform {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown by the default-less test configuration when the keys run out.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("script has no keys left") {}
};

struct ScriptItem {
  enum Kind { KeyItem, Screen, Png } kind = KeyItem;
  Key key{};
  std::string path;  // for Png
};

// Parses a script text; throws ScriptError on an unknown key name or directive.
std::vector<ScriptItem> parse_script(std::string_view text);

// The 25 text rows as UTF-8 lines, trailing blanks removed, then "----".
std::string screen_text(const Video& video);

class ScriptFrontend : public Frontend {
 public:
  // `out` receives {screen} output. `on_exhausted` runs when a key is wanted and none is
  // left; the program's runs print the screen and exit 3, tests throw ScriptExhausted.
  ScriptFrontend(const Video& video, std::string_view script, std::ostream& out);
  void on_exhausted(std::function<void()> handler) { exhausted_ = std::move(handler); }

  Key wait_key() override;
  std::optional<Key> poll_key() override;
  void beep(bool short_beep = false) override;
  // A script stands for a terminal that shows pictures as symbols when MIRADOX_GRAPHICS
  // says "symbols" (as in a multiplexer), else for one that shows them as images.
  bool pictures_as_symbols() override { return symbols_; }
  int beeps() const { return beeps_; }
  bool finished() const { return next_ >= items_.size(); }

 private:
  void run_directives();
  const Video& video_;
  std::vector<ScriptItem> items_;
  size_t next_ = 0;
  std::ostream& out_;
  std::function<void()> exhausted_;
  int beeps_ = 0;
  bool symbols_ = false;
};

}  // namespace platform
