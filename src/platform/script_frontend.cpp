/*
 * Turns the script into a list of key and directive items once, at construction, and hands them
 * out in order as the program asks for keys, with next_ as the shared position in items_. Both
 * wait_key and poll_key first run the directives that stand before the next key, so {screen} and
 * {png} show the screen just before that key is taken. When the keys run out, wait_key prints the
 * screen, calls the exhaustion handler and throws if the handler returns, while poll_key only
 * reports no key.
 */
#include "platform/script_frontend.h"

#include <cstdlib>
#include <map>
#include <ostream>

#include "platform/cp437.h"
#include "platform/png.h"

namespace platform {
namespace {

// Built once on first use; std::less<> lets find look a string_view up without making a
// std::string.
const std::map<std::string, Key, std::less<>>& key_names() {
  static const std::map<std::string, Key, std::less<>> names = [] {
    std::map<std::string, Key, std::less<>> m = {
        {"Enter", {13, 0}},  {"Esc", {27, 0}},        {"Tab", {9, 0}},
        {"BS", {8, 0}},      {"lt", {'<', 0}},         {"lb", {'{', 0}},
        {"S-Tab", {0, scan::ShiftTab}}, {"Up", {0, scan::Up}},   {"Down", {0, scan::Down}},
        {"Left", {0, scan::Left}},      {"Right", {0, scan::Right}},
        {"PgUp", {0, scan::PgUp}},      {"PgDn", {0, scan::PgDn}},
        {"Home", {0, scan::Home}},      {"End", {0, scan::End}},
        {"Ins", {0, scan::Ins}},        {"Del", {0, scan::Del}},
        {"C-Left", {0, scan::CtrlLeft}}, {"C-Right", {0, scan::CtrlRight}},
        {"C-End", {0, scan::CtrlEnd}},  {"F11", {0, scan::F11}},
        {"F12", {0, scan::F12}},
        {"C-c", {ctrl::C, 0}},          {"C-y", {ctrl::Y, 0}},   {"C-z", {ctrl::Z, 0}}};
    // Relies on the scan codes F1 to F10 being consecutive: "F3" maps to scan::F1 + 2.
    for (int f = 1; f <= 10; ++f)
      m["F" + std::to_string(f)] = Key{0, static_cast<uint8_t>(scan::F1 + f - 1)};
    return m;
  }();
  return names;
}

}  // namespace

std::vector<ScriptItem> parse_script(std::string_view text) {
  std::vector<ScriptItem> items;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    // A preceding '\r' counts as a line end too, so scripts with CR or CRLF line ends take
    // comments the same way.
    const bool line_start = i == 0 || text[i - 1] == '\n' || text[i - 1] == '\r';
    if (c == '\n' || c == '\r') {
      ++i;
    } else if (c == '#' && line_start) {
      // A comment runs to the line end; a '#' key is typed anywhere else on a line.
      size_t end = text.find_first_of("\r\n", i);
      i = end == std::string_view::npos ? text.size() : end;
    } else if (c == '<') {
      // For "<Up>" the name is the text between the brackets, "Up"; "<>" gives an empty name,
      // which is not in the table and throws.
      size_t end = text.find('>', i + 1);
      if (end == std::string_view::npos) throw ScriptError("unclosed key name in script");
      auto name = text.substr(i + 1, end - i - 1);
      auto it = key_names().find(name);
      if (it == key_names().end()) throw ScriptError("unknown key name <" + std::string(name) + ">");
      items.push_back({ScriptItem::KeyItem, it->second, {}});
      i = end + 1;
    } else if (c == '{') {
      size_t end = text.find('}', i + 1);
      if (end == std::string_view::npos) throw ScriptError("unclosed directive in script");
      auto body = text.substr(i + 1, end - i - 1);
      if (body == "screen") {
        items.push_back({ScriptItem::Screen, {}, {}});
      } else if (body.substr(0, 4) == "png " && body.size() > 4) {
        items.push_back({ScriptItem::Png, {}, std::string(body.substr(4))});
      } else {
        throw ScriptError("unknown directive {" + std::string(body) + "}");
      }
      i = end + 1;
    } else {
      // Each byte is its own key, so a multi-byte UTF-8 character becomes several keys.
      items.push_back({ScriptItem::KeyItem, Key{static_cast<uint8_t>(c), 0}, {}});
      ++i;
    }
  }
  return items;
}

std::string screen_text(const Video& video) {
  std::string out;
  for (int r = 0; r < kRows; ++r) {
    std::string line;
    for (int c = 0; c < kCols; ++c) append_utf8(line, cp437_to_unicode(video.get(r, c).ch));
    size_t end = line.find_last_not_of(' ');
    // An all-blank row becomes an empty line.
    line.erase(end == std::string::npos ? 0 : end + 1);
    out += line;
    out += '\n';
  }
  out += "----\n";
  return out;
}

ScriptFrontend::ScriptFrontend(const Video& video, std::string_view script, std::ostream& out)
    : video_(video), items_(parse_script(script)), out_(out) {
  // The default ends the run by throwing; on_exhausted replaces it.
  exhausted_ = [] { throw ScriptExhausted(); };
  const char* graphics = std::getenv("MIRADOX_GRAPHICS");
  symbols_ = graphics && std::string_view(graphics) == "symbols";
}

void ScriptFrontend::run_directives() {
  // Stops at the next key item, leaving it for the caller to take.
  while (next_ < items_.size() && items_[next_].kind != ScriptItem::KeyItem) {
    const ScriptItem& item = items_[next_++];
    if (item.kind == ScriptItem::Screen) {
      out_ << screen_text(video_) << std::flush;
    } else if (!write_png(video_, item.path)) {
      out_ << "png: could not write " << item.path << "\n" << std::flush;
    }
  }
}

Key ScriptFrontend::wait_key() {
  run_directives();
  if (next_ >= items_.size()) {
    out_ << screen_text(video_) << std::flush;
    exhausted_();
    throw ScriptExhausted();  // a handler that returns still ends the wait
  }
  return items_[next_++].key;
}

// Once the script is used up this only answers no key: no screen is printed and the handler is not
// called.
std::optional<Key> ScriptFrontend::poll_key() {
  run_directives();
  if (next_ >= items_.size()) return std::nullopt;
  return items_[next_++].key;
}

void ScriptFrontend::beep(bool) { ++beeps_; }

}  // namespace platform
