/*
 * Implements the two writers of the store. TableWriter writes cells, counts and labels directly
 * and keeps nothing. TableEdit is bound to one open undo change: each of its writes first has the
 * UndoLog keep what will be overwritten, then hands the write to its TableWriter. Range writes
 * check the whole range against capacity before anything is written or kept, so a bad range
 * changes nothing. without_undo asserts that no change is open.
 */
#include "data/table_edit.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>
#include <utility>

namespace data {
namespace {

// Throws std::out_of_range unless the whole (non-empty) range lies in s's capacity.
void check_capacity(int32_t t, CellRange range, const TableStore& s) {
  // Checking the two corners covers every cell of the rectangle between them, because capacity
  // bounds are the same for every row and column of a table.
  if (!s.in_capacity(t, range.r1, range.c1) || !s.in_capacity(t, range.r2, range.c2))
    throw std::out_of_range("table cell outside the store");
}

}  // namespace

TableWriter TableStore::without_undo() {
  assert(!undo.is_open());
  return TableWriter(*this);
}

// ---- writes that keep nothing

void TableWriter::fill_cells(int32_t t, CellRange range, float v) {
  if (range.empty()) return;
  check_capacity(t, range, *store_);
  // Filling column by column uses whole spans, because a column's rows lie together.
  for (int32_t c = range.c1; c <= range.c2; ++c)
    std::ranges::fill(store_->column_to_write(t, c, range.r1, range.r2), v);
}

void TableWriter::copy_cells(int32_t t, CellRange range, const TableStore& from) {
  if (range.empty()) return;
  check_capacity(t, range, *store_);
  check_capacity(t, range, from);
  // `first` is the 0-based row offset within each column.
  const auto first = static_cast<size_t>(range.r1 - 1), count = static_cast<size_t>(range.r2 - range.r1 + 1);
  for (int32_t c = range.c1; c <= range.c2; ++c) {
    const std::span<const float> source = from.column(t, c).subspan(first, count);
    const std::span<const float> now = std::as_const(*store_).column(t, c).subspan(first, count);
    // A column that already holds the source values is not written, so its written-row mark does
    // not advance. For example, copying zeros over a never-written table leaves rows_written at 0.
    if (std::memcmp(source.data(), now.data(), now.size_bytes()) != 0)
      std::memcpy(store_->column_to_write(t, c, range.r1, range.r2).data(), source.data(),
                  source.size_bytes());
  }
}

void TableWriter::clear_labels(int32_t t) {
  set_title(t, "");
  // Headings are cleared for every column of the capacity, not only the counted ones.
  for (int32_t c = 1; c <= store_->MAXCOL; ++c) set_heading(t, c, "");
}

void TableWriter::clear_all() {
  for (int32_t t = 1; t <= store_->MAXTAB; ++t) {
    // Only counts and labels are reset; cell values stay as they are.
    set_counts(t, 0, 0);
    clear_labels(t);
  }
}

void TableWriter::delete_row(int32_t t, int32_t r) {
  const int32_t rows = store_->rows(t), cols = store_->cols(t);
  // The check comes before any write, so a bad row leaves the table untouched.
  if (r < 1 || r > rows) throw std::out_of_range("deleted row outside the table");
  // Deleting the last row moves nothing; only the count drops. With 5 rows and r = 3, rows 4..5
  // move to 3..4, row 5 keeps its old value, and the count becomes 4.
  for (int32_t c = 1; c <= cols && r < rows; ++c) {
    const std::span<float> moved = store_->column_to_write(t, c, r, rows);
    std::copy(moved.begin() + 1, moved.end(), moved.begin());
  }
  set_counts(t, rows - 1, cols);
}

// ---- the writes of an open change: each keeps, then writes

UndoLog& TableEdit::log() const {
  // A writer bound to no change (0), or to a change that is no longer the open one, may not write.
  if (change_ == 0 || !write_.store_->undo.is_open(change_))
    throw std::logic_error("table write outside its undo change");
  return write_.store_->undo;
}

void TableEdit::keep(int32_t t, CellRange range) {
  log().keep_cells(store(), t, range.r1, range.r2, range.c1, range.c2);
}

void TableEdit::keep_former_zeros(int32_t t, CellRange range) {
  log().keep_former_zeros(store(), t, range.r1, range.r2, range.c1, range.c2);
}

void TableEdit::set_value(int32_t t, int32_t r, int32_t c, float v) {
  log().keep_cells(store(), t, r, r, c, c);
  write_.set_value(t, r, c, v);
}

void TableEdit::fill_cells(int32_t t, CellRange range, float v) {
  // log() runs before the empty check, so an empty range outside its change still throws.
  UndoLog& undo = log();
  if (range.empty()) return;
  // Capacity is checked before keeping, so a failing range adds nothing to the undo log.
  check_capacity(t, range, store());
  undo.keep_cells(store(), t, range.r1, range.r2, range.c1, range.c2);
  write_.fill_cells(t, range, v);
}

void TableEdit::copy_cells(int32_t t, CellRange range, const TableStore& from) {
  UndoLog& undo = log();
  if (range.empty()) return;
  check_capacity(t, range, store());
  check_capacity(t, range, from);
  undo.keep_cells(store(), t, range.r1, range.r2, range.c1, range.c2);
  write_.copy_cells(t, range, from);
}

void TableEdit::set_counts(int32_t t, int32_t rows, int32_t cols) {
  log().keep_counts(store(), t);
  write_.set_counts(t, rows, cols);
}

void TableEdit::set_title(int32_t t, std::string_view text) {
  log().keep_labels(store(), t);
  write_.set_title(t, text);
}

void TableEdit::set_heading(int32_t t, int32_t c, std::string_view text) {
  log().keep_labels(store(), t);
  write_.set_heading(t, c, text);
}

void TableEdit::clear_labels(int32_t t) {
  log().keep_labels(store(), t);
  write_.clear_labels(t);
}

void TableEdit::delete_row(int32_t t, int32_t r) {
  UndoLog& undo = log();
  if (r < 1 || r > store().rows(t)) throw std::out_of_range("deleted row outside the table");
  // The deleted row and the rows that move up are kept before the write shifts them.
  undo.keep_deleted_row(store(), t, r);
  write_.delete_row(t, r);
}

}  // namespace data
