// Parsing an edit list such as "(I4,3X,1P,10E14.6)" into descriptor nodes.
// Commas between descriptors may be left out where the classic notation allows it
// ("1PE12.5", "(I3/I3)"); blanks outside literals are ignored; letters may be lower case.
#include <cctype>
#include <stdexcept>

#include "util/format_internal.h"

namespace util::detail {
namespace {

// Upper bound for field widths and decimal counts.
constexpr int kMaxField = 255;

class EditListParser {
 public:
  explicit EditListParser(std::string_view text) : text_(text) {}

  // The return value is the index of the last top-level group, or 0 when there is none, so that
  // the whole list is reused. For "(I4,2(F6.1),1X,(A8))" it is 3. Nested groups are not
  // considered.
  size_t parse(std::vector<EditNode>& nodes) {
    skip_blanks();
    // With outer parentheses the list must end at the closing one.
    bool outer = peek() == '(' && closing_paren_is_last();
    if (outer) ++pos_;
    parse_list(nodes, outer);
    skip_blanks();
    if (pos_ != text_.size()) fail("unexpected text after the list");
    size_t reversion = 0;
    for (size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].kind == EditNode::Kind::Group) reversion = i;
    return reversion;
  }

 private:
  using Kind = EditNode::Kind;

  [[noreturn]] void fail(const char* why) const {
    throw std::invalid_argument("bad edit list \"" + std::string(text_) + "\": " + why);
  }
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  char peek_upper() const {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(peek())));
  }
  bool at_digit() const { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }
  void skip_blanks() {
    while (peek() == ' ' || peek() == '\t') ++pos_;
  }

  // Counts depth from `pos_` and skips quoted text, so parentheses inside literals do not count.
  // The result is true only if the matching ')' is followed by nothing but blanks.
  bool closing_paren_is_last() const {
    int depth = 0;
    char quote = 0;
    for (size_t i = pos_; i < text_.size(); ++i) {
      char c = text_[i];
      if (quote) {
        if (c == quote) quote = 0;  // a doubled quote reopens at once: same effect
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == '(') {
        ++depth;
      } else if (c == ')' && --depth == 0) {
        for (size_t j = i + 1; j < text_.size(); ++j)
          if (text_[j] != ' ' && text_[j] != '\t') return false;
        return true;
      }
    }
    return false;
  }

  // Blanks between digits are skipped, so "1 2" reads as 12. The 100000 cap keeps the running
  // value well inside int.
  int number() {
    skip_blanks();
    if (!at_digit()) fail("a number is missing");
    int value = 0;
    while (at_digit()) {
      value = value * 10 + (peek() - '0');
      if (value > 100000) fail("a number is too large");
      ++pos_;
      skip_blanks();
    }
    return value;
  }

  int width() {
    int w = number();
    // Zero passes number() but is rejected here, so "I0" fails.
    if (w < 1 || w > kMaxField) fail("a field width must be 1 to 255");
    return w;
  }

  // ".d" after a width (required for F and E).
  int decimals() {
    skip_blanks();
    // The '.' is required; "F8" fails.
    if (peek() != '.') fail("decimals are missing");
    ++pos_;
    int d = number();
    if (d > kMaxField) fail("too many decimals");
    return d;
  }

  // Any run of commas and blanks between items is skipped, so ",," is accepted. With `closed` set,
  // a ')' must end the list and is consumed; without it, a ')' is an error.
  void parse_list(std::vector<EditNode>& nodes, bool closed) {
    for (;;) {
      skip_blanks();
      while (peek() == ',' || peek() == ' ') ++pos_;
      skip_blanks();
      if (pos_ == text_.size()) {
        if (closed) fail("a closing parenthesis is missing");
        return;
      }
      if (peek() == ')') {
        if (!closed) fail("unbalanced parenthesis");
        ++pos_;
        return;
      }
      nodes.push_back(parse_item());
    }
  }

  // The grammar is an optional sign, an optional count, then a descriptor character.
  EditNode parse_item() {
    EditNode node;
    bool negative = false;
    if (peek() == '-' || peek() == '+') {
      negative = peek() == '-';
      ++pos_;
      skip_blanks();
      // "-(" and "-I3" both fail here or below; only digits followed by P may carry a sign.
      if (!at_digit()) fail("a sign must stand before a scale factor");
    }
    bool counted = at_digit();
    int count = counted ? number() : 1;
    char c = peek_upper();
    if (c == '\0') fail("a descriptor is missing");
    ++pos_;
    if (negative && c != 'P') fail("a sign must stand before a scale factor");
    // A count of 0 is allowed only for P ("0P"); X rejects it separately below. With no count the
    // repeat is 1.
    if (c != 'P' && c != 'X' && counted && count < 1) fail("a repeat count must be at least 1");
    node.repeat = count;
    switch (c) {
      case '(':
        node.kind = Kind::Group;
        parse_list(node.children, true);
        break;
      case 'I':
        node.kind = Kind::Int;
        node.width = width();
        // Without ".m" the minimum digit count is 1; "I5.3" sets it to 3, and m may equal w.
        node.decimals = 1;
        skip_blanks();
        if (peek() == '.') {
          ++pos_;
          node.decimals = number();
          if (node.decimals > node.width) fail("Iw.m needs m <= w");
        }
        break;
      case 'F':
      case 'E':
        node.kind = c == 'F' ? Kind::Fixed : Kind::Exp;
        node.width = width();
        node.decimals = decimals();
        skip_blanks();
        // An exponent width may follow E, as in "E12.4E3".
        if (c == 'E' && peek_upper() == 'E') {
          ++pos_;
          node.exponent_digits = number();
          if (node.exponent_digits < 1 || node.exponent_digits > 6) fail("Ee needs e from 1 to 6");
        }
        break;
      case 'A':
        node.kind = Kind::Alpha;
        skip_blanks();
        // When the width is omitted, "A" alone is stored with width 0.
        node.width = at_digit() ? width() : 0;
        break;
      case 'L':
        node.kind = Kind::Logical;
        node.width = width();
        break;
      case 'X':
        node.kind = Kind::Blanks;
        node.repeat = 1;
        node.width = count;
        if (count < 1) fail("nX needs n >= 1");
        break;
      case 'P':
        if (!counted) fail("a scale factor needs its number");
        node.kind = Kind::Scale;
        node.repeat = 1;
        // "-2P" gives a scale of -2; the sign is checked at the top.
        node.scale = negative ? -count : count;
        break;
      case '/':
        node.kind = Kind::Slash;
        // The count stays as the repeat, so "2/" ends two records.
        break;
      case ':':
        if (counted) fail("':' takes no count");
        node.kind = Kind::Colon;
        break;
      case '\'':
      case '"':
        if (counted) fail("a literal takes no count");
        node.kind = Kind::Literal;
        // The character just consumed is the opening quote, and the literal must close with the
        // same kind.
        node.text = literal(text_[pos_ - 1]);
        break;
      default:
        fail("unknown descriptor");
    }
    return node;
  }

  // The text up to the closing quote; a doubled quote stands for one.
  std::string literal(char quote) {
    std::string text;
    for (;;) {
      if (pos_ >= text_.size()) fail("a literal is not closed");
      char c = text_[pos_++];
      if (c == quote) {
        if (peek() != quote) return text;
        ++pos_;
      }
      text.push_back(c);
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

// Invalid text throws std::invalid_argument naming the whole edit list and the reason.
size_t parse_edit_list(std::string_view edit_list, std::vector<EditNode>& nodes) {
  return EditListParser(edit_list).parse(nodes);
}

}  // namespace util::detail
