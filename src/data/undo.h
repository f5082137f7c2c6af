// The undo history of the tables. A change is opened with begin(), which gives the only
// handle that writes the tables while the change is open (data/table_edit.h); before
// each write the handle keeps here the part it overwrites (cells of a rectangle, a
// table's counts, its title and headings, a row about to be deleted). Ctrl-Z puts the
// parts back, Ctrl-Y does the change again. A kept part swaps its contents with the
// store's each way, so one copy serves both undo and redo.
//
// Records stay small: a typed cell keeps one value, a new row or column the cells it
// zeroes, a deleted line that line, and erasing a table (which only sets its row count
// to 0, the cells stay) just the counts. A part that holds only zeros keeps no cells.
//
// Bound: the newest kMaxChanges changes, and no more than kMaxBytes of kept cells and
// labels in all; the oldest changes go first, the newest change is always kept.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "util/text.h"

namespace data {

class TableStore;
class TableEdit;

// Where a change lies, for showing it after undo or redo (counts from 1).
struct UndoPlace {
  int32_t table = 1, row = 1, col = 1;
  bool operator==(const UndoPlace&) const = default;
};

class UndoLog {
 public:
  static constexpr size_t kMaxChanges = 1000;
  static constexpr size_t kMaxBytes = size_t{128} << 20;

  // Opens a change and gives the handle that writes it; a change still open is committed
  // first (its handle then refuses to write).
  TableEdit begin(TableStore& s, UndoPlace place);
  bool is_open() const { return open_.has_value(); }
  // Ends the open change. A change that left the tables as they were is dropped; any
  // other makes the changes undone before it impossible to redo.
  void commit(const TableStore& s);
  // Puts the tables back as the open change found them and drops it.
  void cancel(TableStore& s);

  // Takes back the newest change (redo: does the newest change taken back again); where
  // it lies, or nothing when there is none.
  std::optional<UndoPlace> undo(TableStore& s);
  std::optional<UndoPlace> redo(TableStore& s);
  void clear();

  size_t undoable() const { return done_.size(); }
  size_t redoable() const { return undone_.size(); }
  size_t bytes() const { return bytes_; }

  // Whether the open change has kept the part a write is about to change, for the
  // store's debug-build check of every write; true when no change is open.
  bool holds_cells(int32_t t, int32_t r1, int32_t r2, int32_t c1, int32_t c2) const;
  bool holds_counts(int32_t t) const;
  bool holds_labels(int32_t t) const;

 private:
  friend class TableEdit;

  struct Part {
    enum Kind { Cells, Counts, Labels, DeletedRow } kind = Cells;
    int32_t t = 0, r1 = 0, r2 = 0, c1 = 0, c2 = 0;
    int32_t rows = 0, cols = 0;  // Counts
    std::vector<float> cells;    // Cells, DeletedRow: empty when all are zero
    util::Text<50> title;                 // Labels
    std::vector<util::Text<12>> heads;  // Labels
    bool row_out = true;         // DeletedRow: the row is out of the table now
    size_t bytes() const;
  };
  struct Change {
    UndoPlace place;
    std::vector<Part> parts;
    std::vector<int32_t> tables;    // whose counts are kept
    std::vector<int32_t> labelled;  // whose title and headings are kept
    size_t bytes = 0;
    size_t held = 0;  // the part that last held a written cell, looked at first
  };

  // For the open change's handle: keep what the store holds now. Each part also keeps
  // its table's counts the first time the change touches that table; counts and labels
  // are kept once per table, and cells that a part of this change already holds (no row
  // deleted since) are not kept again, so a column kept whole is then written cell by
  // cell at no further cost.
  void keep_cells(const TableStore& s, int32_t t, int32_t r1, int32_t r2, int32_t c1, int32_t c2);
  // A rectangle that held only zeros before cells were written into it without undo
  // (a file read straight into a table no write had reached): kept as those zeros.
  void keep_former_zeros(const TableStore& s, int32_t t, int32_t r1, int32_t r2, int32_t c1, int32_t c2);
  void keep_rectangle(const TableStore& s, int32_t t, int32_t r1, int32_t r2, int32_t c1, int32_t c2, bool zeros);
  void keep_counts(const TableStore& s, int32_t t);
  void keep_labels(const TableStore& s, int32_t t);
  // Row r of table t is about to be deleted: rows r+1..NROW(t) move up in columns
  // 1..NCOL(t).
  void keep_deleted_row(const TableStore& s, int32_t t, int32_t r);
  // Whether `change` (a number begin() gave) is the change open now.
  bool is_open(uint64_t change) const { return open_ && change == change_number_; }
  // The newest Cells part that holds the whole rectangle, with no row deleted after it
  // (a deletion moves the cells it kept); null when there is none.
  const Part* holding(int32_t t, int32_t r1, int32_t r2, int32_t c1, int32_t c2);

  // Puts kept cells (empty: all zero) into the rectangle, column by column.
  static void write_cells(TableStore& s, int32_t t, int32_t r1, int32_t r2, int32_t c1, int32_t c2,
                          const std::vector<float>& cells);
  static void swap_with_store(Part& p, TableStore& s);
  // Swaps a whole change with the store, its parts in `forward` or reverse order.
  void swap_change(Change& change, TableStore& s, bool forward);
  std::optional<UndoPlace> step(std::deque<Change>& from, std::deque<Change>& to, TableStore& s,
                                bool forward);
  static bool same_as_store(const Part& p, const TableStore& s);
  void add(Part p);
  void trim();

  std::optional<Change> open_;
  uint64_t change_number_ = 0;  // of the change begun last: a handle names its change by it
  std::deque<Change> done_, undone_;
  size_t bytes_ = 0;  // of done_ and undone_
};

}  // namespace data
