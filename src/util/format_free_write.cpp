// Free-form (list-directed) writing: records of 79 columns at most, each item after
// one blank; integers in 11 columns, reals in 15, logicals in 1, texts as they are.
#include <cmath>

#include "util/format_internal.h"

namespace util {
namespace {

constexpr size_t kRecordLimit = 80;  // an item may not make a record reach this column
constexpr int kIntegerWidth = 11;
constexpr int kRealWidth = 15;

}  // namespace

std::string free_form_real(double value) {
  std::string text;
  double a = std::fabs(value);
  if (a >= 1.0 && a < 1e7) {
    // Six decimals while the rounded value keeps 1 to 7 digits before the point.
    detail::edit_f_scaled(text, value, kRealWidth, 6, 0);
    size_t point = text.find('.');
    size_t first_digit = text.find_first_of("0123456789");
    if (point != std::string::npos && point - first_digit <= 7) return text;
    text.clear();
  }
  detail::edit_e(text, value, kRealWidth, 6, 1, 0);
  return text;
}

void FreeFormWriter::add(const Item& item) {
  std::string text;
  if (auto* i = std::get_if<int32_t>(&item)) {
    detail::edit_i(text, *i, kIntegerWidth, 1);
  } else if (auto* f = std::get_if<float>(&item)) {
    text = free_form_real(*f);
  } else if (auto* d = std::get_if<double>(&item)) {
    text = free_form_real(*d);
  } else if (auto* b = std::get_if<bool>(&item)) {
    text.push_back(*b ? 'T' : 'F');
  } else {
    return add_text(std::get<std::string_view>(item));
  }
  add_text(text);
}

void FreeFormWriter::add_text(std::string_view text) {
  if (records_.empty() || records_.back().size() + 1 + text.size() >= kRecordLimit)
    records_.emplace_back();
  std::string& record = records_.back();
  record.push_back(' ');
  record.append(text);
}

std::vector<std::string> free_form(std::initializer_list<Item> items) {
  FreeFormWriter writer;
  writer.add(items);
  std::vector<std::string> records = writer.records();
  if (records.empty()) records.emplace_back(" ");
  return records;
}

}  // namespace util
