// The two ways to write the tables.
//
// TableEdit, which UndoLog::begin gives, is the only writer while a change of the undo
// history is open: each of its setters keeps what it is about to overwrite in the change
// before it writes, so no writer can forget a part and Ctrl-Z always finds what was
// there. A handle whose change has ended refuses to write (std::logic_error) instead of
// writing what nothing keeps.
//
// TableWriter, which TableStore::without_undo() gives, keeps nothing, for tables no
// change covers: a fresh or scratch store, a DATA file read over the tables it replaces,
// a table the editor starts. It costs no more than writing the store itself (the readers
// of files write every cell through it); a debug build checks that no change is open.
#pragma once
#include <cstdint>
#include <string_view>

#include "data/store.h"

namespace data {

// Rows r1..r2 and columns c1..c2 of one table, both ends counted; empty when r1 > r2 or
// c1 > c2.
struct CellRange {
  int32_t r1 = 1, r2 = 0, c1 = 1, c2 = 0;
  bool empty() const { return r1 > r2 || c1 > c2; }
};

class TableWriter {
 public:
  const TableStore& store() const { return *store_; }

  void set_value(int32_t t, int32_t r, int32_t c, float v) { store_->put_value(t, r, c, v); }
  // Row r of columns 1..values.size(), as the import stores a row.
  void set_row(int32_t t, int32_t r, std::span<const float> values) { store_->put_row(t, r, values); }
  void fill_cells(int32_t t, CellRange range, float v);
  // The same cells of table t of `from` (another store), column by column, each column
  // written only where it differs: zeros over zeros touch no page, so take no memory.
  void copy_cells(int32_t t, CellRange range, const TableStore& from);
  void set_counts(int32_t t, int32_t rows, int32_t cols) { store_->put_counts(t, rows, cols); }
  void set_title(int32_t t, std::string_view text) { store_->put_title(t, text); }
  void set_heading(int32_t t, int32_t c, std::string_view text) { store_->put_heading(t, c, text); }
  void clear_labels(int32_t t);  // title and headings of one table blank
  void clear_all();              // every table: counts 0, title and headings blank
  // Row r (1..NROW(t)) leaves table t: rows r+1..NROW(t) move up in columns 1..NCOL(t)
  // and NROW(t) is one less. The last row's cells stay where they were, outside the table.
  void delete_row(int32_t t, int32_t r);

 private:
  friend class TableStore;
  friend class TableEdit;
  TableWriter() = default;
  explicit TableWriter(TableStore& store) : store_(&store) {}
  TableStore* store_ = nullptr;
};

class TableEdit {
 public:
  TableEdit() = default;  // stands for no change: every setter refuses

  const TableStore& store() const { return write_.store(); }

  // Keeps the cells of a range that set_value is about to write one by one (a column
  // computed row by row): the change holds them once instead of one part per cell.
  void keep(int32_t t, CellRange range);
  // Keeps a range as the zeros it held before a write that kept nothing filled it (a
  // file read straight into a table no write had reached).
  void keep_former_zeros(int32_t t, CellRange range);

  // As TableWriter's, each after keeping what it overwrites. Cells a part of the change
  // already holds are not kept again.
  void set_value(int32_t t, int32_t r, int32_t c, float v);
  void fill_cells(int32_t t, CellRange range, float v);
  void copy_cells(int32_t t, CellRange range, const TableStore& from);
  void set_counts(int32_t t, int32_t rows, int32_t cols);
  void set_title(int32_t t, std::string_view text);
  void set_heading(int32_t t, int32_t c, std::string_view text);
  void clear_labels(int32_t t);
  void delete_row(int32_t t, int32_t r);

 private:
  friend class UndoLog;
  TableEdit(TableStore& store, uint64_t change) : write_(store), change_(change) {}

  // The log of the handle's change; throws when the change has ended or there is none.
  UndoLog& log() const;

  TableWriter write_;
  uint64_t change_ = 0;  // the UndoLog's number of the change; 0 is no change's
};

}  // namespace data
