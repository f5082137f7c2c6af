// The items of a general file's line, as a person reads them.
//
// Blanks and equals signs are soft separators: a run of them is one separator, as
// ever. Commas, semicolons and tabs are hard: each ends a field, so "1,,3" holds three
// items, the second empty, and a line that ends in one ends in an empty item. Within a
// field bounded by hard separators, words that are all text ("General Motors") are one
// item; a field that mixes text and numbers ("x= 1") keeps its items apart.
//
// A file written with decimal commas (items separated by tabs or semicolons, numbers
// with one comma and no point) is read with commas as points, and its commas separate
// nothing.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace data::detail {

// The longest line read whole; a longer one is refused with its line number.
inline constexpr size_t kLongestLine = size_t{1} << 20;

// What each character is to the split: text, a soft separator (blank, equals sign) or a
// hard one (tab, semicolon, and a comma unless the file writes decimal commas); a table
// of 256 indexed by the character as unsigned.
enum CharClass : uint8_t { kText = 0, kSoft = 1, kHard = 2 };
const CharClass* char_classes(bool decimal_commas);

class LineItems {
 public:
  // Splits `line`; the items are views of it and hold while it does. Storage grows to
  // the longest line's item count and is reused, so splitting allocates nothing after
  // the first lines.
  void split(std::string_view line, bool decimal_commas);
  int32_t count() const { return n_; }
  std::string_view operator[](int32_t k) const {  // 0-based
    return {line_.data() + items_[k].start, items_[k].length};
  }
  // Item k as a number: the whole item or nothing ("12abc" is no number). A quoted
  // number ("1.5") is read inside its quotes.
  bool number(int32_t k, float& value) const {
    if (items_[k].converted) {
      value = items_[k].value;
      return true;
    }
    return slow_number(k, value);
  }
  // An item that stands for a value the file does not have: empty, NA, NaN, nan, -, inf.
  bool missing(int32_t k) const { return is_missing((*this)[k]); }
  // Whether the line ended in a hard separator (its last item is the empty field after it).
  bool ends_in_separator() const { return trailing_empty_; }

  static bool is_missing(std::string_view item);

 private:
  struct Item {
    uint32_t start, length;
    float value;
    bool converted;
  };
  bool slow_number(int32_t k, float& value) const;
  void push(size_t start, size_t length, float value, bool converted) {
    if (static_cast<size_t>(n_) == items_.size()) grow();
    items_[n_++] = Item{static_cast<uint32_t>(start), static_cast<uint32_t>(length), value, converted};
  }
  void grow();
  void close_field(int32_t first, size_t at);
  std::string_view line_;
  std::vector<Item> items_;
  int32_t n_ = 0;
  bool decimal_ = false;
  bool trailing_empty_ = false;
};

// A line of a decimal-comma file: separated by tabs or semicolons, with at least one
// item that is a number with one comma ("420,1576508") and none with a point.
bool decimal_comma_line(std::string_view line);

// An item read with more digits than a double holds (for offsets and precision checks,
// so that 1765680000.02 less 1765680000 is 0.02 to the last digit stored): the whole
// item, with a comma as the point when `decimal_commas`; false when it is no number.
bool item_double(std::string_view item, bool decimal_commas, long double& value);

// Whether the line holds a digit: the first such line decides a file's decimal commas.
bool holds_digit(std::string_view line);

}  // namespace data::detail
