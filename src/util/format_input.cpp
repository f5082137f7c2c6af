// Formatted input and the number scanners shared with the free-form reader.
// A number whose value is one exact operation is converted as it is scanned
// (util/decimal.h); any other is rewritten as plain digits with a decimal exponent
// ("-1.5D2" becomes "-15e1") so that std::from_chars does the correctly rounded
// conversion, whatever exponent letter, implied decimals or scale factor the text came
// with. Both give the same value.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "util/decimal.h"
#include "util/format_internal.h"

namespace util {
namespace detail {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool equals_nocase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == y;
         });
}

// Inf, Infinity, NaN with an optional sign, as the writers produce them.
bool parse_special(std::string_view text, float& value) {
  bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (equals_nocase(text, "INF") || equals_nocase(text, "INFINITY")) {
    value = negative ? -INFINITY : INFINITY;
    return true;
  }
  if (equals_nocase(text, "NAN")) {
    value = NAN;
    return true;
  }
  return false;
}

// Reads an exponent's digits; a huge one saturates (the conversion then over- or underflows).
bool parse_exponent(std::string_view text, size_t& pos, int& exponent) {
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  if (pos >= text.size() || !is_digit(text[pos])) return false;
  long e = 0;
  for (; pos < text.size() && is_digit(text[pos]); ++pos)
    e = std::min(e * 10 + (text[pos] - '0'), 100000L);
  exponent = static_cast<int>(negative ? -e : e);
  return true;
}

}  // namespace

const char* scan_exact_real(const char* p, const char* const end, int implied_decimals, int scale,
                            float& value) {
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  Mantissa m;
  p = scan_mantissa(p, end, m);
  if (m.digits == 0) return nullptr;
  long exponent = 0;
  bool has_exponent = false;
  if (p < end) {
    const char c = static_cast<char>(*p | 0x20);  // lower case for letters
    const bool letter = c == 'e' || c == 'd' || c == 'q';
    if (letter || *p == '+' || *p == '-') {
      has_exponent = true;
      if (letter) ++p;
      bool eneg = false;
      if (p < end && (*p == '+' || *p == '-')) eneg = *p++ == '-';
      if (p == end || !is_digit(*p)) return nullptr;
      for (; p < end && is_digit(*p); ++p) exponent = std::min(exponent * 10 + (*p - '0'), 100000L);
      if (eneg) exponent = -exponent;
    }
  }
  float v = 0.0f;
  const long power = exponent - (m.point ? 0 : implied_decimals) - (has_exponent ? 0 : scale);
  if (!exact_decimal(m, power, v)) return nullptr;
  value = negative ? -v : v;
  return p;
}

namespace {

// Any other number, rewritten for std::from_chars. Kept apart so that its buffer is no
// part of the common path's frame.
[[gnu::noinline]] bool parse_real_text(std::string_view text, int implied_decimals, int scale, float& value) {
  // The rewritten number is never longer than the text plus an exponent, so a short
  // item needs no heap.
  char local[96];
  std::string heap;
  char* const first =
      text.size() + 24 <= sizeof local ? local : (heap.resize(text.size() + 24), heap.data());
  char* out = first;
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  if (negative) *out++ = '-';
  // The significant digits, without leading zeros; trailing zeros are held back and
  // written only when a nonzero digit follows (otherwise they go into the exponent).
  int significant = 0, mantissa_digits = 0, after_point = 0, held_zeros = 0;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    char c = text[pos];
    if (is_digit(c)) {
      ++mantissa_digits;
      if (point) ++after_point;
      if (c == '0') {
        if (significant > 0) ++held_zeros;
        continue;
      }
      for (; held_zeros > 0; --held_zeros, ++significant) *out++ = '0';
      *out++ = c;
      ++significant;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (mantissa_digits == 0) return parse_special(text, value);
  int exponent = 0;
  bool has_exponent = false;
  if (pos < text.size()) {
    char c = static_cast<char>(text[pos] | 0x20);  // lower case for letters
    if (c == 'e' || c == 'd' || c == 'q')
      ++pos;
    else if (text[pos] != '+' && text[pos] != '-')
      return false;  // "1.5+3": no letter
    if (!parse_exponent(text, pos, exponent) || pos != text.size()) return false;
    has_exponent = true;
  }
  if (significant == 0) {
    value = negative ? -0.0f : 0.0f;
    return true;
  }
  long e10 = static_cast<long>(exponent) + held_zeros - after_point -
             (point ? 0 : implied_decimals) - (has_exponent ? 0 : scale);
  *out++ = 'e';
  out = std::to_chars(out, first + (heap.empty() ? sizeof local : heap.size()), e10).ptr;
  float v = 0;
  auto res = std::from_chars(first, out, v);
  if (res.ec == std::errc::result_out_of_range) {
    if (significant + e10 > 0) return false;  // too large for a real
    v = negative ? -0.0f : 0.0f;              // too small: underflows to zero
  } else if (res.ec != std::errc() || res.ptr != out) {
    return false;
  }
  value = v;
  return true;
}

}  // namespace

bool parse_real(std::string_view text, int implied_decimals, int scale, float& value) {
  const char* const end = text.data() + text.size();
  float v = 0.0f;
  const char* const stop = scan_exact_real(text.data(), end, implied_decimals, scale, v);
  if (stop != nullptr && stop == end) {
    value = v;
    return true;
  }
  return parse_real_text(text, implied_decimals, scale, value);
}

bool parse_int(std::string_view text, int32_t& value) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() ||
      !(is_digit(text[0]) || (text[0] == '-' && text.size() > 1 && is_digit(text[1]))))
    return false;
  int32_t v = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
  value = v;
  return true;
}

}  // namespace detail

namespace {

using detail::EditNode;
using Kind = EditNode::Kind;

class FieldReader {
 public:
  FieldReader(std::string_view record, std::span<const ItemOut> outs)
      : record_(record), outs_(outs) {}

  bool run(const std::vector<EditNode>& nodes, size_t reversion) {
    Flow flow = walk(nodes, 0);
    while (flow == Flow::Go && next_ < outs_.size()) {
      size_t before = next_;
      new_record();
      flow = walk(nodes, reversion);
      if (next_ == before && flow == Flow::Go)
        throw std::invalid_argument(
            "edit list: outputs left but no data edit descriptor to fill them");
    }
    return flow != Flow::Bad;
  }

 private:
  enum class Flow { Go, Stop, Bad };

  bool outs_left() const { return next_ < outs_.size(); }
  // A reused list or "/" goes on in a new record, which is blank here.
  void new_record() {
    record_ = {};
    column_ = 0;
  }

  // The next `width` columns; columns beyond the record are blanks (left out).
  std::string_view field(int width) {
    size_t start = std::min(column_, record_.size());
    column_ += static_cast<size_t>(width);
    return record_.substr(start, std::min(column_, record_.size()) - start);
  }

  Flow walk(const std::vector<EditNode>& nodes, size_t from) {
    for (size_t i = from; i < nodes.size(); ++i) {
      const EditNode& node = nodes[i];
      switch (node.kind) {
        case Kind::Group:
          for (int r = 0; r < node.repeat; ++r) {
            if (r > 0 && !outs_left()) return Flow::Stop;
            Flow flow = walk(node.children, 0);
            if (flow != Flow::Go) return flow;
          }
          break;
        case Kind::Int:
        case Kind::Fixed:
        case Kind::Exp:
        case Kind::Alpha:
        case Kind::Logical:
          for (int r = 0; r < node.repeat; ++r) {
            if (!outs_left()) return Flow::Stop;
            if (!read_field(node, outs_[next_++])) return Flow::Bad;
          }
          break;
        case Kind::Blanks:
          column_ += static_cast<size_t>(node.width);
          break;
        case Kind::Literal:
          column_ += node.text.size();
          break;
        case Kind::Slash:
          new_record();
          break;
        case Kind::Colon:
          if (!outs_left()) return Flow::Stop;
          break;
        case Kind::Scale:
          scale_ = node.scale;
          break;
      }
    }
    return Flow::Go;
  }

  bool read_field(const EditNode& node, const ItemOut& out) {
    if (node.kind == Kind::Logical)
      throw std::invalid_argument("edit list: L fields cannot be read");
    if (node.kind == Kind::Alpha) {
      auto* text = std::get_if<std::string*>(&out);
      if (!text) throw std::invalid_argument("edit list: A field into a number");
      if (node.width == 0) {
        size_t start = std::min(column_, record_.size());
        column_ = record_.size();
        (*text)->assign(record_.substr(start));
      } else {
        std::string_view f = field(node.width);
        (*text)->assign(f);
        (*text)->append(static_cast<size_t>(node.width) - f.size(), ' ');
      }
      return true;
    }
    if (std::holds_alternative<std::string*>(out))
      throw std::invalid_argument("edit list: number field into a text");
    // Blanks inside a number field are ignored; a blank field is zero.
    char buf[256];
    size_t n = 0;
    for (char c : field(node.width))
      if (c != ' ' && c != '\t') buf[n++] = c;
    std::string_view text(buf, n);
    if (node.kind == Kind::Int) {
      int32_t v = 0;
      if (n > 0 && !detail::parse_int(text, v)) return false;
      if (auto* i = std::get_if<int32_t*>(&out))
        **i = v;
      else
        **std::get_if<float*>(&out) = static_cast<float>(v);
      return true;
    }
    float v = 0;
    if (n > 0 && !detail::parse_real(text, node.decimals, scale_, v)) return false;
    if (auto* f = std::get_if<float*>(&out)) {
      **f = v;
      return true;
    }
    if (!(std::fabs(v) < 2147483648.0f)) return false;  // no such integer (or NaN)
    **std::get_if<int32_t*>(&out) = static_cast<int32_t>(v);
    return true;
  }

  std::string_view record_;
  std::span<const ItemOut> outs_;
  size_t column_ = 0;
  size_t next_ = 0;
  int scale_ = 0;
};

}  // namespace

bool EditList::read(std::string_view record, std::span<const ItemOut> outs) const {
  return FieldReader(record, outs).run(nodes_, reversion_);
}

bool read_formatted(std::string_view record, std::string_view edit_list,
                    std::span<const ItemOut> outs) {
  return EditList(edit_list).read(record, outs);
}

}  // namespace util
