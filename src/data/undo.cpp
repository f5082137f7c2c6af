#include "data/undo.h"

#include <algorithm>
#include <bit>
#include <span>
#include <stdexcept>

#include "data/table_edit.h"

namespace data {
namespace {

// A rectangle's cells by column, each column's rows r1..r2 lying together in the store.
template <class Each>
void for_columns(const TableStore& s, int32_t t, int32_t r1, int32_t r2, int32_t c1, int32_t c2, Each each) {
  if (r1 > r2 || c1 > c2) return;
  if (!s.in_capacity(t, r1, c1) || !s.in_capacity(t, r2, c2)) throw std::out_of_range("table cell outside the store");
  for (int32_t c = c1; c <= c2; ++c)
    each(s.column(t, c).subspan(static_cast<size_t>(r1 - 1), static_cast<size_t>(r2 - r1 + 1)));
}

// Every cell +0.0 (no bit set): such a rectangle keeps no cells. Checked before anything
// is allocated, as an import over an empty table covers a million rows of them.
bool all_zero(const TableStore& s, int32_t t, int32_t r1, int32_t r2, int32_t c1, int32_t c2) {
  bool zero = true;
  for_columns(s, t, r1, r2, c1, c2, [&](std::span<const float> col) {
    // In runs whose bits are or-ed together (a loop the compiler widens), stopping after
    // the first run that holds a bit.
    constexpr size_t kRun = 256;
    for (size_t k = 0; zero && k < col.size(); k += kRun) {
      uint32_t bits = 0;
      for (float v : col.subspan(k, std::min(kRun, col.size() - k))) bits |= std::bit_cast<uint32_t>(v);
      zero = bits == 0;
    }
  });
  return zero;
}

// The cells of a rectangle, column by column; empty when every one is zero.
std::vector<float> read_cells(const TableStore& s, int32_t t, int32_t r1, int32_t r2, int32_t c1,
                              int32_t c2) {
  if (all_zero(s, t, r1, r2, c1, c2)) return {};
  std::vector<float> cells;
  cells.reserve(static_cast<size_t>(r2 - r1 + 1) * static_cast<size_t>(c2 - c1 + 1));
  for_columns(s, t, r1, r2, c1, c2,
              [&](std::span<const float> col) { cells.insert(cells.end(), col.begin(), col.end()); });
  return cells;
}

// read_cells(...) == kept, without making the copy.
bool cells_equal(const TableStore& s, int32_t t, int32_t r1, int32_t r2, int32_t c1, int32_t c2,
                 const std::vector<float>& kept) {
  if (kept.empty()) return all_zero(s, t, r1, r2, c1, c2);
  if (kept.size() != static_cast<size_t>(r2 - r1 + 1) * static_cast<size_t>(c2 - c1 + 1)) return false;
  // Kept cells are never all zero, so a store holding only zeros there differs.
  bool equal = true, any_bit = false;
  size_t k = 0;
  for_columns(s, t, r1, r2, c1, c2, [&](std::span<const float> col) {
    for (size_t i = 0; equal && i < col.size(); ++i, ++k) {
      equal = col[i] == kept[k];
      any_bit = any_bit || std::bit_cast<uint32_t>(col[i]) != 0;
    }
  });
  return equal && any_bit;
}

}  // namespace

void UndoLog::write_cells(TableStore& s, int32_t t, int32_t r1, int32_t r2, int32_t c1, int32_t c2,
                          const std::vector<float>& cells) {
  size_t k = 0;
  for (int32_t c = c1; c <= c2; ++c)
    for (int32_t r = r1; r <= r2; ++r) s.put_value(t, r, c, cells.empty() ? 0.0f : cells[k++]);
}

size_t UndoLog::Part::bytes() const {
  return sizeof(Part) + cells.size() * sizeof(float) + heads.size() * sizeof(util::Text<12>);
}

TableEdit UndoLog::begin(TableStore& s, UndoPlace place) {
  if (open_) commit(s);
  // Assigned, not emplaced: clang does not count the nested Change as default-constructible
  // from inside its own class.
  open_ = Change{};
  open_->place = place;
  return TableEdit(s, ++change_number_);
}

void UndoLog::add(Part p) {
  open_->bytes += p.bytes();
  open_->parts.push_back(std::move(p));
}

void UndoLog::keep_counts(const TableStore& s, int32_t t) {
  if (!open_ || std::ranges::find(open_->tables, t) != open_->tables.end()) return;
  open_->tables.push_back(t);
  Part p;
  p.kind = Part::Counts;
  p.t = t;
  p.rows = s.rows(t);
  p.cols = s.cols(t);
  add(std::move(p));
}

const UndoLog::Part* UndoLog::holding(int32_t t, int32_t r1, int32_t r2, int32_t c1, int32_t c2) {
  auto holds = [&](const Part& p) {
    return p.kind == Part::Cells && p.t == t && p.r1 <= r1 && r2 <= p.r2 && p.c1 <= c1 && c2 <= p.c2;
  };
  std::vector<Part>& parts = open_->parts;
  if (open_->held < parts.size() && holds(parts[open_->held])) return &parts[open_->held];
  for (size_t k = parts.size(); k-- > 0 && parts[k].kind != Part::DeletedRow;) {
    if (!holds(parts[k])) continue;
    open_->held = k;
    return &parts[k];
  }
  return nullptr;
}

void UndoLog::keep_cells(const TableStore& s, int32_t t, int32_t r1, int32_t r2, int32_t c1,
                         int32_t c2) {
  keep_rectangle(s, t, r1, r2, c1, c2, false);
}

void UndoLog::keep_former_zeros(const TableStore& s, int32_t t, int32_t r1, int32_t r2, int32_t c1,
                                int32_t c2) {
  keep_rectangle(s, t, r1, r2, c1, c2, true);
}

void UndoLog::keep_rectangle(const TableStore& s, int32_t t, int32_t r1, int32_t r2, int32_t c1, int32_t c2,
                             bool zeros) {
  if (!open_) return;
  r1 = std::max(r1, 1);
  c1 = std::max(c1, 1);
  r2 = std::min(r2, s.MAXROW);
  c2 = std::min(c2, s.MAXCOL);
  if (r1 <= r2 && c1 <= c2 && holding(t, r1, r2, c1, c2)) return;
  keep_counts(s, t);
  if (r1 > r2 || c1 > c2) return;
  Part p;
  p.kind = Part::Cells;
  p.t = t;
  p.r1 = r1;
  p.r2 = r2;
  p.c1 = c1;
  p.c2 = c2;
  if (!zeros) p.cells = read_cells(s, t, r1, r2, c1, c2);  // no cells stand for zeros
  add(std::move(p));
}

void UndoLog::keep_labels(const TableStore& s, int32_t t) {
  if (!open_ || std::ranges::find(open_->labelled, t) != open_->labelled.end()) return;
  open_->labelled.push_back(t);
  keep_counts(s, t);
  Part p;
  p.kind = Part::Labels;
  p.t = t;
  p.title = s.title(t);
  for (int32_t c = 1; c <= s.MAXCOL; ++c) p.heads.push_back(s.heading(t, c));
  add(std::move(p));
}

void UndoLog::keep_deleted_row(const TableStore& s, int32_t t, int32_t r) {
  if (!open_) return;
  keep_counts(s, t);
  Part p;
  p.kind = Part::DeletedRow;
  p.t = t;
  p.r1 = r;
  p.r2 = s.rows(t);  // the last row that moves
  p.c1 = 1;
  p.c2 = s.cols(t);
  p.cells = read_cells(s, t, r, r, 1, p.c2);
  add(std::move(p));
  open_->held = open_->parts.size();  // what was held before has moved
}

// Swaps the part's contents with the store's: afterwards the part holds what the store
// held, and the store what the part held.
void UndoLog::swap_with_store(Part& p, TableStore& s) {
  switch (p.kind) {
    case Part::Counts: {
      const int32_t rows = s.rows(p.t), cols = s.cols(p.t);
      s.put_counts(p.t, p.rows, p.cols);
      p.rows = rows;
      p.cols = cols;
      return;
    }
    case Part::Cells: {
      std::vector<float> now = read_cells(s, p.t, p.r1, p.r2, p.c1, p.c2);
      write_cells(s, p.t, p.r1, p.r2, p.c1, p.c2, p.cells);
      p.cells = std::move(now);
      return;
    }
    case Part::Labels: {
      const util::Text<50> title = s.title(p.t);
      s.put_title(p.t, p.title.view());
      p.title = title;
      for (int32_t c = 1; c <= static_cast<int32_t>(p.heads.size()); ++c) {
        const util::Text<12> h = s.heading(p.t, c);
        s.put_heading(p.t, c, p.heads[c - 1].view());
        p.heads[c - 1] = h;
      }
      return;
    }
    case Part::DeletedRow: {
      if (p.row_out) {  // back in: the rows below move down again
        for (int32_t r = p.r2; r > p.r1; --r)
          for (int32_t c = p.c1; c <= p.c2; ++c) s.put_value(p.t, r, c, s.value(p.t, r - 1, c));
        write_cells(s, p.t, p.r1, p.r1, p.c1, p.c2, p.cells);
      } else {  // out again
        p.cells = read_cells(s, p.t, p.r1, p.r1, p.c1, p.c2);
        for (int32_t r = p.r1; r < p.r2; ++r)
          for (int32_t c = p.c1; c <= p.c2; ++c) s.put_value(p.t, r, c, s.value(p.t, r + 1, c));
      }
      p.row_out = !p.row_out;
      return;
    }
  }
}

bool UndoLog::same_as_store(const Part& p, const TableStore& s) {
  switch (p.kind) {
    case Part::Counts: return p.rows == s.rows(p.t) && p.cols == s.cols(p.t);
    case Part::Cells: return cells_equal(s, p.t, p.r1, p.r2, p.c1, p.c2, p.cells);
    case Part::Labels: {
      if (!(p.title == s.title(p.t))) return false;
      for (int32_t c = 1; c <= static_cast<int32_t>(p.heads.size()); ++c)
        if (!(p.heads[c - 1] == s.heading(p.t, c))) return false;
      return true;
    }
    case Part::DeletedRow: return false;
  }
  return false;
}

void UndoLog::commit(const TableStore& s) {
  if (!open_) return;
  Change change = std::move(*open_);
  open_.reset();
  if (std::ranges::all_of(change.parts, [&](const Part& p) { return same_as_store(p, s); })) return;
  for (const Change& c : undone_) bytes_ -= c.bytes;
  undone_.clear();
  bytes_ += change.bytes;
  done_.push_back(std::move(change));
  trim();
}

void UndoLog::cancel(TableStore& s) {
  if (!open_) return;
  for (auto p = open_->parts.rbegin(); p != open_->parts.rend(); ++p) swap_with_store(*p, s);
  open_.reset();
}

// A part that held zeros may come back holding cells and the other way round: the
// change's size is counted again.
void UndoLog::swap_change(Change& change, TableStore& s, bool forward) {
  if (forward) {
    for (Part& p : change.parts) swap_with_store(p, s);
  } else {
    for (auto p = change.parts.rbegin(); p != change.parts.rend(); ++p) swap_with_store(*p, s);
  }
  bytes_ -= change.bytes;
  change.bytes = 0;
  for (const Part& p : change.parts) change.bytes += p.bytes();
  bytes_ += change.bytes;
}

void UndoLog::trim() {
  while (done_.size() > 1 && (done_.size() > kMaxChanges || bytes_ > kMaxBytes)) {
    bytes_ -= done_.front().bytes;
    done_.pop_front();
  }
}

std::optional<UndoPlace> UndoLog::undo(TableStore& s) { return step(done_, undone_, s, false); }

std::optional<UndoPlace> UndoLog::redo(TableStore& s) { return step(undone_, done_, s, true); }

// Takes the newest change off `from`, puts it into the store the way `forward` says, and
// keeps it on `to` for the opposite step.
std::optional<UndoPlace> UndoLog::step(std::deque<Change>& from, std::deque<Change>& to,
                                       TableStore& s, bool forward) {
  if (open_) commit(s);
  if (from.empty()) return std::nullopt;
  Change change = std::move(from.back());
  from.pop_back();
  swap_change(change, s, forward);
  const UndoPlace place = change.place;
  to.push_back(std::move(change));
  return place;
}

// A deleted row's part holds the rows it moves as well as the row itself.
bool UndoLog::holds_cells(int32_t t, int32_t r1, int32_t r2, int32_t c1, int32_t c2) const {
  return !open_ || std::ranges::any_of(open_->parts, [&](const Part& p) {
           return (p.kind == Part::Cells || p.kind == Part::DeletedRow) && p.t == t && p.r1 <= r1 &&
                  r2 <= p.r2 && p.c1 <= c1 && c2 <= p.c2;
         });
}

bool UndoLog::holds_counts(int32_t t) const {
  return !open_ || std::ranges::find(open_->tables, t) != open_->tables.end();
}

bool UndoLog::holds_labels(int32_t t) const {
  return !open_ || std::ranges::find(open_->labelled, t) != open_->labelled.end();
}

void UndoLog::clear() {
  open_.reset();
  done_.clear();
  undone_.clear();
  bytes_ = 0;
}

}  // namespace data
