// Whether the tables and the plot description still hold what was last stored or read:
// the quit sequence asks its store question, and a closed terminal leaves recovery files,
// only when they do not. The tables are remembered by a fingerprint of what a DATA file
// keeps (counts, title, headings, the cells within the counts), the plot description by
// a copy, so a change that is taken back again counts as no change.
#pragma once
#include <cstdint>

#include "data/params.h"
#include "data/store.h"

namespace data {

// A 64-bit fingerprint of the tables as a DATA file keeps them.
uint64_t table_fingerprint(const TableStore& store);

class SavedState {
 public:
  // The tables now equal a DATA file just written or read.
  void tables_saved(const TableStore& store) { tables_ = table_fingerprint(store); }
  // The plot description now equals a PLOT PARAMETERS file just written or read.
  void params_saved(const PlotParams& params) { params_ = params; }
  void all_saved(const TableStore& store, const PlotParams& params) {
    tables_saved(store);
    params_saved(params);
  }
  bool tables_changed(const TableStore& store) const { return table_fingerprint(store) != tables_; }
  bool params_changed(const PlotParams& params) const { return !(params == params_); }
  bool changed(const TableStore& store, const PlotParams& params) const {
    return params_changed(params) || tables_changed(store);
  }

 private:
  uint64_t tables_ = 0;
  PlotParams params_;
};

}  // namespace data
