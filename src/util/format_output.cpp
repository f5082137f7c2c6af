// Formatted output: walks a parsed edit list over the items, record by record.
#include <cmath>
#include <stdexcept>

#include "util/format_internal.h"

namespace util {
namespace {

using detail::EditNode;
using Kind = EditNode::Kind;

// Throws std::invalid_argument with an "edit list: " prefix; any text already written for earlier
// records stays in the sink.
[[noreturn]] void mismatch(const char* what) {
  throw std::invalid_argument(std::string("edit list: ") + what);
}

// Where records go: appended to one text with line ends, or collected one by one.
class RecordSink {
 public:
  // Text mode: `text_` is the caller's string, and each record end appends `line_end`, so records
  // run together in one text.
  RecordSink(std::string& text, std::string_view line_end) : text_(text), line_end_(line_end) {}
  // Collect mode: `text_` refers to `own_`, where each record is built before end_record moves it
  // into the vector.
  explicit RecordSink(std::vector<std::string>& records) : text_(own_), records_(&records) {}
  std::string& text() { return text_; }
  // `own_` is cleared after the move because a moved-from string has no guaranteed contents.
  // Because run always ends with a call here, collect mode yields at least one record even for no
  // items, and text mode ends with a line end.
  void end_record() {
    if (records_) {
      records_->push_back(std::move(own_));
      own_.clear();
    } else {
      text_.append(line_end_);
    }
  }

 private:
  std::string own_;
  std::string& text_;
  std::string_view line_end_;
  std::vector<std::string>* records_ = nullptr;
};

class Formatter {
 public:
  Formatter(std::span<const Item> items, RecordSink& sink) : items_(items), sink_(sink) {}

  // The first pass walks the whole list; each later pass starts a new record and walks again from
  // the reversion node. For "(I3,2(1X,F5.1))" with items 1, 2.0, 3.0, 4.0, 5.0, pass one takes 1,
  // 2.0 and 3.0. Pass two starts at the group (node 1) and takes 4.0 and 5.0, giving two records.
  void run(const std::vector<EditNode>& nodes, size_t reversion) {
    bool stopped = walk(nodes, 0) == Flow::Stop;
    while (!stopped && next_ < items_.size()) {
      size_t before = next_;
      sink_.end_record();
      stopped = walk(nodes, reversion) == Flow::Stop;
      // A pass that took no item would repeat forever, so it is an error instead.
      if (next_ == before) mismatch("items left but no data edit descriptor to take them");
    }
    sink_.end_record();
  }

 private:
  enum class Flow { Go, Stop };

  bool items_left() const { return next_ < items_.size(); }

  // Stop means the items ran out where one was needed; it propagates out of every nested group, so
  // nothing after that point is written. Literals and blanks before the first data descriptor are
  // still written, so "('x=',I3)" with no items gives "x=".
  Flow walk(const std::vector<EditNode>& nodes, size_t from) {
    for (size_t i = from; i < nodes.size(); ++i) {
      const EditNode& node = nodes[i];
      switch (node.kind) {
        case Kind::Group:
          for (int r = 0; r < node.repeat; ++r) {
            // With the items used up a group is not begun again: "(6(1X,'\',A12))"
            // ends after the last text instead of with a dangling " \".
            if (r > 0 && !items_left()) return Flow::Stop;
            if (walk(node.children, 0) == Flow::Stop) return Flow::Stop;
          }
          break;
        case Kind::Int:
        case Kind::Fixed:
        case Kind::Exp:
        case Kind::Alpha:
        case Kind::Logical:
          for (int r = 0; r < node.repeat; ++r) {
            // A repeat count can end part way: "3I4" with two items left writes two fields and
            // stops.
            if (!items_left()) return Flow::Stop;
            edit(node, items_[next_++]);
          }
          break;
        case Kind::Blanks:
          // The parser stores an X count as the width with a repeat of 1, so "3X" is one node
          // writing three blanks.
          sink_.text().append(static_cast<size_t>(node.width), ' ');
          break;
        case Kind::Literal:
          sink_.text().append(node.text);
          break;
        case Kind::Slash:
          // "2/" ends two records. In collect mode the second record is empty.
          for (int r = 0; r < node.repeat; ++r) sink_.end_record();
          break;
        case Kind::Colon:
          // A colon stops only when no items are left; otherwise it writes nothing.
          if (!items_left()) return Flow::Stop;
          break;
        case Kind::Scale:
          scale_ = node.scale;
          break;
      }
    }
    return Flow::Go;
  }

  // Only the five data kinds reach here from walk; the remaining kinds are handled there.
  void edit(const EditNode& node, const Item& item) {
    std::string& out = sink_.text();
    switch (node.kind) {
      case Kind::Int:
        return edit_integer(out, node, item);
      case Kind::Fixed:
        // F and E accept any numeric item, widened to double by real_of; the current scale factor
        // applies.
        return detail::edit_f_scaled(out, real_of(item), node.width, node.decimals, scale_);
      case Kind::Exp:
        return detail::edit_e(out, real_of(item), node.width, node.decimals, scale_,
                              node.exponent_digits);
      case Kind::Alpha:
        if (!std::holds_alternative<std::string_view>(item)) mismatch("A edit of a number");
        return detail::edit_a(out, std::get<std::string_view>(item), node.width);
      case Kind::Logical:
        if (!std::holds_alternative<bool>(item)) mismatch("L edit of a non-logical");
        return detail::edit_l(out, std::get<bool>(item), node.width);
      default:
        return;
    }
  }

  // An int32_t, float or double item is widened to double; a text or bool item throws.
  static double real_of(const Item& item) {
    if (auto* i = std::get_if<int32_t>(&item)) return *i;
    if (auto* f = std::get_if<float>(&item)) return *f;
    if (auto* d = std::get_if<double>(&item)) return *d;
    mismatch("number edit of a text or logical");
  }

  // An integer edit of a real truncates toward zero; one beyond any integer is asterisks.
  static void edit_integer(std::string& out, const EditNode& node, const Item& item) {
    if (auto* i = std::get_if<int32_t>(&item))
      return detail::edit_i(out, *i, node.width, node.decimals);
    double v = real_of(item);
    // 9.2e18 lies just below the int64_t limit, so the cast below stays in range. The negated test
    // also sends NaN here, since every comparison with NaN is false. For example, 1e19 in I6 gives
    // "******", and -3.7 is written as -3.
    if (!(std::fabs(v) < 9.2e18)) return void(out.append(static_cast<size_t>(node.width), '*'));
    detail::edit_i(out, static_cast<int64_t>(v), node.width, node.decimals);
  }

  std::span<const Item> items_;
  RecordSink& sink_;
  // Index of the next item; it carries across passes, so a reused list continues where the last
  // pass stopped.
  size_t next_ = 0;
  int scale_ = 0;  // kP stays in force until changed, also when the list is reused
};

}  // namespace

EditList::EditList(std::string_view edit_list)
    : reversion_(detail::parse_edit_list(edit_list, nodes_)) {}

// One string per record, with no line ends.
std::vector<std::string> EditList::records(std::span<const Item> items) const {
  std::vector<std::string> records;
  RecordSink sink(records);
  Formatter(items, sink).run(nodes_, reversion_);
  return records;
}

// Appends to `out` without clearing it. Every record is followed by `line_end`, the last one
// included.
void EditList::append_records(std::string& out, std::span<const Item> items,
                              std::string_view line_end) const {
  RecordSink sink(out, line_end);
  Formatter(items, sink).run(nodes_, reversion_);
}

// Parses the edit list on each call; constructing an EditList once avoids reparsing.
std::vector<std::string> format_records(std::string_view edit_list, std::span<const Item> items) {
  return EditList(edit_list).records(items);
}

std::string format(std::string_view edit_list, std::initializer_list<Item> items) {
  // Only the first record is returned, so anything after a slash or a reuse of the list is
  // dropped. front() is always valid because run always ends at least one record.
  return format_records(edit_list, std::span<const Item>(items.begin(), items.size())).front();
}

}  // namespace util
