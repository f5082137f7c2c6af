// Fixed-width blank-padded texts, as the program keeps titles, headings, file names and
// labels: assigning cuts a longer text and pads a shorter one with blanks, in one place.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace util {

template <size_t N>
class Text {
 public:
  Text() { chars_.fill(' '); }
  Text(std::string_view s) { assign(s); }  // NOLINT: implicit, so a literal or a view can stand where a field is wanted
  Text(const char* s) : Text(std::string_view(s)) {}

  Text& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  Text& operator=(const char* s) { return *this = std::string_view(s); }
  Text(const Text&) = default;
  Text& operator=(const Text&) = default;
  void assign(std::string_view s) {
    size_t n = std::min(N, s.size());
    std::copy_n(s.begin(), n, chars_.begin());
    std::fill(chars_.begin() + n, chars_.end(), ' ');
  }

  static constexpr size_t size() { return N; }
  std::string_view view() const { return {chars_.data(), N}; }
  std::string str() const { return std::string(view()); }
  // The text without its trailing blanks.
  std::string_view trimmed() const {
    size_t n = N;
    while (n > 0 && chars_[n - 1] == ' ') --n;
    return {chars_.data(), n};
  }
  bool blank() const { return trimmed().empty(); }
  // "NONE" or "none", blank-padded: no file of that kind is read or written.
  bool is_none() const { return *this == Text("NONE") || *this == Text("none"); }

  char& operator[](size_t i) { return chars_[i]; }
  char operator[](size_t i) const { return chars_[i]; }
  char* data() { return chars_.data(); }
  const char* data() const { return chars_.data(); }

  bool operator==(const Text& other) const { return chars_ == other.chars_; }
  // Equal to `s` blank-padded (or cut) to N characters.
  bool operator==(std::string_view s) const { return *this == Text(s); }
  bool operator==(const char* s) const { return *this == Text(s); }

 private:
  std::array<char, N> chars_;
};

}  // namespace util
