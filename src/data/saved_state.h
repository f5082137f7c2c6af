// Whether the tables and the plot description still hold what was last stored or read:
// the quit sequence asks its store question, and a closed terminal leaves recovery files,
// only when they do not. The tables are remembered by a fingerprint of what a DATA file
// keeps (counts, title, headings, the cells within the counts), the plot description by
// a copy, so a change that is taken back again counts as no change.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "data/params.h"
#include "data/store.h"

namespace data {

// A 64-bit fingerprint of the tables as a DATA file keeps them.
uint64_t table_fingerprint(const TableStore& store);
// The same of one table (1..MAXTAB).
uint64_t table_fingerprint(const TableStore& store, int32_t t);

// Each table is remembered on its own: a DATA file read replaces only the tables it
// holds, and only those then equal a file. What counts as saved is what the files hold.
class SavedState {
 public:
  // The tables now equal a DATA file just written or read whole.
  void tables_saved(const TableStore& store);
  // Tables `read` (numbers 1..MAXTAB) now equal a DATA file just read; the others keep
  // what they were compared with before.
  void tables_saved(const TableStore& store, std::span<const int32_t> read);
  // The plot description now equals a PLOT PARAMETERS file just written or read.
  void params_saved(const PlotParams& params) { params_ = params; }
  void all_saved(const TableStore& store, const PlotParams& params) {
    tables_saved(store);
    params_saved(params);
  }
  // The user let the work go (quit without storing it): from now on nothing counts as
  // changed, without fingerprinting every cell again on the way out.
  void let_go() { let_go_ = true; }
  bool tables_changed(const TableStore& store) const;
  bool params_changed(const PlotParams& params) const { return !(params == params_); }
  bool changed(const TableStore& store, const PlotParams& params) const {
    return !let_go_ && (params_changed(params) || tables_changed(store));
  }

 private:
  // A table as saved: its counts, which tell most changes (an import, rows added or
  // deleted) without a pass over its cells, and its fingerprint.
  struct Saved {
    int32_t rows = 0, cols = 0;
    uint64_t fingerprint = 0;
  };
  static Saved saved_table(const TableStore& store, int32_t t);
  int32_t tabs_ = 0, cols_ = 0;  // the store's shape when saved: a new shape is a change
  std::vector<Saved> tables_;    // one per table
  PlotParams params_;
  bool let_go_ = false;
};

}  // namespace data
