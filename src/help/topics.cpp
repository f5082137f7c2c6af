// The help texts: their small line format and the registry of every screen's topic.
#include <charconv>
#include <stdexcept>

#include "help/help.h"
#include "platform/cp437.h"

namespace help {
namespace {

// One UTF-8 line as code page 437; a character the page lacks shows as "?" so a slip
// in a data file is seen on the screen instead of dropping text.
std::string to_cp437(std::string_view utf8) {
  // Decodes by hand: a lead byte below 0x80 stands alone, 0xF0 and up takes three continuation
  // bytes, 0xE0 and up two, anything else one. The mask 0x3F >> extra keeps the lead byte's
  // payload bits (0x1F, 0x0F or 0x07). For "é", bytes C3 A9: extra is 1, cp starts as 0x03, then
  // (0x03 << 6) | 0x29 gives 0xE9. A sequence cut short at the end uses the bytes there are, and i
  // may step past the size, which ends the loop.
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += extra + 1;
    // A result of 0 is taken as "no cell in the page", so it becomes "?".
    const uint8_t ch = platform::unicode_to_cp437(cp);
    out += static_cast<char>(ch != 0 ? ch : '?');
  }
  return out;
}

[[noreturn]] void malformed(int line_no, std::string_view why) {
  throw std::invalid_argument("help text line " + std::to_string(line_no) + ": " +
                              std::string(why));
}

// "5" or "5-21" into first and last.
bool parse_range(std::string_view word, int& first, int& last) {
  // Without a dash both halves are the same word, so "5" gives 5..5. Each half must be digits from
  // end to end and first must not exceed last, so "5-", "-3", "5x" and "21-5" all fail.
  const size_t dash = word.find('-');
  std::string_view a = word.substr(0, dash);
  std::string_view b = dash == std::string_view::npos ? a : word.substr(dash + 1);
  auto ra = std::from_chars(a.data(), a.data() + a.size(), first);
  auto rb = std::from_chars(b.data(), b.data() + b.size(), last);
  return ra.ec == std::errc{} && ra.ptr == a.data() + a.size() && rb.ec == std::errc{} &&
         rb.ptr == b.data() + b.size() && first <= last;
}

// Cuts the first blank-separated word off `rest`.
std::string_view next_word(std::string_view& rest) {
  // Only blanks count as separators. After a word, rest starts just past the one blank that ended
  // it; with no word left, both rest and the result are empty.
  const size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  const size_t end = rest.find(' ');
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return word;
}

// Returns the middle between the first and last non-blank; all blanks, or empty, give an empty
// view.
std::string_view trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The data files, each a raw string of the line format.
constexpr std::string_view kTexts[] = {
#include "help/topics/general.inc"
    ,
#include "help/topics/core.inc"
    ,
#include "help/topics/files.inc"
    ,
#include "help/topics/entry.inc"
    ,
#include "help/topics/layout.inc"
    ,
#include "help/topics/plot.inc"
    ,
#include "help/topics/fitinfo.inc"
    ,
#include "help/topics/devices.inc"
};

}  // namespace

// Fields are tried in file order, so where two overlap the one written first wins; nullptr means
// the cell is in no field.
const Field* Topic::field_at(int row, int col) const {
  for (const Field& f : fields)
    if (f.holds(row, col)) return &f;
  return nullptr;
}

std::vector<Topic> parse_topics(std::string_view text) {
  std::vector<Topic> out;
  // Re-pointed right after every push_back, because growing out or a topic's fields may move the
  // vector it points into.
  std::vector<std::string>* body = nullptr;  // where indented lines go
  int line_no = 0;
  while (!text.empty()) {
    // A last line without a newline is still read; a final newline adds no empty line, since the
    // loop stops once text is empty.
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++line_no;
    // Only a "#" in the first column marks a comment; an indented "#" is body text.
    if (line.starts_with('#')) continue;
    // An empty line inside a section is kept as a blank line; before the first section it is
    // skipped. Indented lines lose their first two characters, so a deeper indent keeps the extra
    // blanks, and a lone blank becomes an empty line.
    if (line.empty() || line.starts_with(' ')) {
      if (line.empty() && !body) continue;
      if (!body) malformed(line_no, "text outside a screen");
      body->push_back(to_cp437(line.size() >= 2 ? line.substr(2) : std::string_view{}));
      continue;
    }
    std::string_view rest = line;
    const std::string_view word = next_word(rest);
    // "screen axes Multiple Axes" gives id "axes" and title "Multiple Axes"; the title is
    // everything after the id with outer blanks cut.
    if (word == "screen") {
      Topic t;
      t.id = std::string(next_word(rest));
      t.title = to_cp437(trimmed(rest));
      if (t.id.empty() || t.title.empty()) malformed(line_no, "screen needs an id and a title");
      out.push_back(std::move(t));
      body = &out.back().intro;
    } else if (out.empty()) {
      malformed(line_no, "no screen yet");
    } else if (word == "keys") {
      body = &out.back().keys;
    } else if (word == "field") {
      // "field 7-11 4-18 Axis label" covers rows 7..11 and columns 4..18; unlike a screen, a field
      // may have an empty title.
      Field f;
      if (!parse_range(next_word(rest), f.r1, f.r2) || !parse_range(next_word(rest), f.c1, f.c2))
        malformed(line_no, "field needs ROWS COLS");
      f.title = to_cp437(trimmed(rest));
      out.back().fields.push_back(std::move(f));
      body = &out.back().fields.back().body;
    } else {
      malformed(line_no, "unknown word " + std::string(word));
    }
  }
  // A blank line that only separates sections is not part of the text before it.
  for (Topic& t : out) {
    // Only trailing empty lines go; blank lines between paragraphs stay.
    for (auto* lines : {&t.intro, &t.keys})
      while (!lines->empty() && lines->back().empty()) lines->pop_back();
    for (Field& f : t.fields)
      while (!f.body.empty() && f.body.back().empty()) f.body.pop_back();
  }
  return out;
}

const std::vector<Topic>& topics() {
  // Built on first use from every data file in kTexts order and kept for the program's life; a
  // malformed file throws from this first call.
  static const std::vector<Topic> all = [] {
    std::vector<Topic> v;
    for (std::string_view text : kTexts) {
      auto part = parse_topics(text);
      v.insert(v.end(), part.begin(), part.end());
    }
    return v;
  }();
  return all;
}

const Topic* find_topic(std::string_view id) {
  // Linear search; with a repeated id the earlier topic is found, and an unknown id gives nullptr.
  for (const Topic& t : topics())
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace help
