#include "data/saved_state.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

namespace data {
namespace {

// FNV-1a over 64-bit words: fast, and any change of a word changes the result with
// overwhelming likelihood; it only has to tell "changed" from "as saved".
struct Hash {
  uint64_t h = 14695981039346656037ULL;
  void word(uint64_t w) {
    h ^= w;
    h *= 1099511628211ULL;
  }
  void text(std::string_view s) {
    word(s.size());
    for (char c : s) word(static_cast<unsigned char>(c));
  }
};

}  // namespace

uint64_t table_fingerprint(const TableStore& store, int32_t t) {
  Hash hash;
  const int32_t rows = store.rows(t), cols = store.cols(t);
  hash.word(static_cast<uint64_t>(static_cast<uint32_t>(rows)) << 32 | static_cast<uint32_t>(cols));
  hash.text(store.title(t).view());
  for (int32_t c = 1; c <= store.MAXCOL; ++c) hash.text(store.heading(t, c).view());
  const size_t used = static_cast<size_t>(std::clamp(rows, 0, store.MAXROW));
  auto pair = [](const float* two) {
    return uint64_t{std::bit_cast<uint32_t>(two[0])} << 32 | std::bit_cast<uint32_t>(two[1]);
  };
  for (int32_t c = 1; c <= std::min(cols, store.MAXCOL) && used > 0; ++c) {
    // Two cells a word, in four lanes taken in turn: each lane's multiplications wait on
    // the one before, four run side by side, and a read or a quit fingerprints every cell
    // of a large table.
    const std::span<const float> cells = store.column(t, c).first(used);
    std::array<Hash, 4> lanes;
    size_t i = 0;
    for (; i + 8 <= cells.size(); i += 8)
      for (size_t l = 0; l < lanes.size(); ++l) lanes[l].word(pair(&cells[i + 2 * l]));
    for (; i + 1 < cells.size(); i += 2) lanes[0].word(pair(&cells[i]));
    if (i < cells.size()) lanes[0].word(std::bit_cast<uint32_t>(cells[i]));
    for (const Hash& lane : lanes) hash.word(lane.h);
  }
  return hash.h;
}

uint64_t table_fingerprint(const TableStore& store) {
  Hash hash;
  hash.word(static_cast<uint64_t>(store.MAXTAB) << 32 | static_cast<uint32_t>(store.MAXCOL));
  for (int32_t t = 1; t <= store.MAXTAB; ++t) hash.word(table_fingerprint(store, t));
  return hash.h;
}

SavedState::Saved SavedState::saved_table(const TableStore& store, int32_t t) {
  return {store.rows(t), store.cols(t), table_fingerprint(store, t)};
}

void SavedState::tables_saved(const TableStore& store) {
  tabs_ = store.MAXTAB;
  cols_ = store.MAXCOL;
  tables_.resize(static_cast<size_t>(std::max(store.MAXTAB, 0)));
  for (int32_t t = 1; t <= store.MAXTAB; ++t) tables_[static_cast<size_t>(t - 1)] = saved_table(store, t);
}

void SavedState::tables_saved(const TableStore& store, std::span<const int32_t> read) {
  if (store.MAXTAB != tabs_ || store.MAXCOL != cols_) return;  // still a change of shape
  for (int32_t t : read)
    if (t >= 1 && t <= tabs_) tables_[static_cast<size_t>(t - 1)] = saved_table(store, t);
}

bool SavedState::tables_changed(const TableStore& store) const {
  if (store.MAXTAB != tabs_ || store.MAXCOL != cols_) return true;
  for (int32_t t = 1; t <= tabs_; ++t) {
    const Saved& saved = tables_[static_cast<size_t>(t - 1)];
    if (store.rows(t) != saved.rows || store.cols(t) != saved.cols) return true;
    if (table_fingerprint(store, t) != saved.fingerprint) return true;
  }
  return false;
}

}  // namespace data
