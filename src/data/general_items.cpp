// Splitting a general file's line into items; see general_items.h for the rules.
#include "data/general_items.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "screen/screen.h"
#include "util/decimal.h"

namespace data::detail {
namespace {

// The class of each character: a comma is text in a decimal-comma file, else hard.
constexpr std::array<CharClass, 256> make_classes(bool decimal) {
  std::array<CharClass, 256> c{};
  c[' '] = kSoft;
  c['='] = kSoft;
  c['\t'] = kHard;
  c[';'] = kHard;
  c[','] = decimal ? kText : kHard;
  return c;
}
constexpr std::array<CharClass, 256> kPointClasses = make_classes(false), kCommaClasses = make_classes(true);

class Classes {
 public:
  explicit Classes(bool decimal) : table_(char_classes(decimal)) {}
  CharClass operator()(char ch) const { return table_[static_cast<unsigned char>(ch)]; }

 private:
  const CharClass* table_;
};

// An item without the quotes a spreadsheet may put around it.
std::string_view unquoted(std::string_view item) {
  if (item.size() >= 2 && item.front() == '"' && item.back() == '"') return item.substr(1, item.size() - 2);
  return item;
}

// The item with its one comma made a point, in `buffer`; false when it holds more than
// one comma, a point, or does not fit.
bool comma_as_point(std::string_view item, std::array<char, 64>& buffer, std::string_view& out) {
  if (item.size() > buffer.size() || item.find('.') != std::string_view::npos) return false;
  if (std::count(item.begin(), item.end(), ',') != 1) return false;
  std::copy(item.begin(), item.end(), buffer.begin());
  std::replace(buffer.begin(), buffer.begin() + item.size(), ',', '.');
  out = std::string_view(buffer.data(), item.size());
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "420,1576508", "-0,5", "1,5E-03": digits on both sides of the one comma.
bool decimal_comma_number(std::string_view item) {
  item = unquoted(item);
  const size_t comma = item.find(',');
  if (comma == std::string_view::npos || comma == 0 || comma + 1 >= item.size()) return false;
  if (!is_digit(item[comma - 1]) || !is_digit(item[comma + 1])) return false;
  std::array<char, 64> buffer{};
  std::string_view text;
  float v = 0.0f;
  return comma_as_point(item, buffer, text) && screen::read_item(text, v);
}

}  // namespace

const CharClass* char_classes(bool decimal_commas) {
  return decimal_commas ? kCommaClasses.data() : kPointClasses.data();
}

void LineItems::grow() { items_.resize(items_.size() * 2 + 16); }

// Ends the field whose items begin at `first`: an empty field becomes an empty item, and
// a field of several words that are all text becomes one item.
void LineItems::close_field(int32_t first, size_t at) {
  if (n_ == first) {
    push(at, 0, 0.0f, false);
    return;
  }
  if (n_ - first < 2) return;
  float v = 0.0f;
  for (int32_t k = first; k < n_; ++k)
    if (number(k, v)) return;
  const Item& last = items_[n_ - 1];
  items_[first].length = last.start + last.length - items_[first].start;
  n_ = first + 1;
}

void LineItems::split(std::string_view line, bool decimal_commas) {
  line_ = line;
  decimal_ = decimal_commas;
  n_ = 0;
  trailing_empty_ = false;
  const char* const text = line.data();
  const char* const end = text + line.size();
  const char* p = text;
  bool hard_seen = false;
  int32_t field_first = 0;
  const Classes class_of(decimal_commas);
  for (;;) {
    while (p < end && class_of(*p) == kSoft) ++p;
    if (p >= end) break;
    if (class_of(*p) == kHard) {
      close_field(field_first, static_cast<size_t>(p - text));
      hard_seen = true;
      field_first = n_;
      ++p;
      continue;
    }
    const char* const first = p;
    float value = 0.0f;
    const char* const stop = util::scan_exact_decimal(p, end, value);
    const bool converted = stop && (stop == end || class_of(*stop) != kText);
    if (converted) {
      p = stop;
    } else {
      while (p < end && class_of(*p) == kText) ++p;
    }
    push(static_cast<size_t>(first - text), static_cast<size_t>(p - first), value, converted);
  }
  if (hard_seen) {
    trailing_empty_ = n_ == field_first;
    close_field(field_first, line.size());
  }
}

bool LineItems::slow_number(int32_t k, float& value) const {
  std::string_view item = unquoted((*this)[k]);
  if (decimal_ && item.find(',') != std::string_view::npos) {
    std::array<char, 64> buffer{};
    std::string_view text;
    return comma_as_point(item, buffer, text) && screen::read_item(text, value);
  }
  return screen::read_item(item, value);
}

bool LineItems::is_missing(std::string_view item) {
  static constexpr std::string_view kMissing[] = {"", "NA", "NaN", "nan", "NAN", "-", "inf", "Inf", "INF", "-inf", "+inf"};
  return std::find(std::begin(kMissing), std::end(kMissing), unquoted(item)) != std::end(kMissing);
}

bool decimal_comma_line(std::string_view line) {
  if (line.find_first_of("\t;") == std::string_view::npos) return false;
  LineItems items;
  items.split(line, true);
  bool any = false;
  for (int32_t k = 0; k < items.count(); ++k) {
    const std::string_view item = unquoted(items[k]);
    float v = 0.0f;
    if (item.find('.') != std::string_view::npos && screen::read_item(item, v)) return false;
    any = any || decimal_comma_number(item);
  }
  return any;
}

bool item_double(std::string_view item, bool decimal_commas, long double& value) {
  item = unquoted(item);
  std::array<char, 64> buffer{};
  if (decimal_commas && item.find(',') != std::string_view::npos) {
    std::string_view text;
    if (!comma_as_point(item, buffer, text)) return false;
    item = text;
  }
  float check = 0.0f;
  if (!screen::read_item(item, check)) return false;  // the program's grammar decides
  // The C library's reader: numbers keep the C conventions in this program's locale.
  const std::string plain(item);
  char* end = nullptr;
  value = std::strtold(plain.c_str(), &end);
  return end == plain.c_str() + plain.size();
}

bool holds_digit(std::string_view line) { return std::any_of(line.begin(), line.end(), is_digit); }

}  // namespace data::detail
