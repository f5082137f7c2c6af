// Writing the PLOT PARAMETERS file, version "V5.21": integer lists in 20I3 records,
// texts after a key in I3, reals, logicals and the axis records as free-form statements.
// Records end CR LF.
#include <cerrno>

#include <vector>

#include "data/data.h"
#include "screen/screen.h"
#include "util/format.h"

namespace data {
namespace {

// Builds the whole file in out_, each record followed by CR LF; write_param_file hands it to the
// sink in one write.
class ParamWriter {
 public:
  // A 20I3 list: the key, then the values.
  template <typename Range>
  void ints(int32_t key, const Range& values) {
    // The key leads the list, and format_records returns the records that the 20I3 edit makes of
    // it; lines ends each one.
    std::vector<util::Item> items{key};
    for (int32_t v : values) items.emplace_back(v);
    lines(util::format_records("(20I3)", items));
  }
  void ints(int32_t key, std::initializer_list<int32_t> values) {
    ints(key, std::vector<int32_t>(values));
  }
  // "(I3,1X,An)": the key and a text.
  template <size_t N>
  void text(int32_t key, const util::Text<N>& t) {
    // The width follows the text, so Text<60> makes "(I3,1X,A60)".
    std::string edit = "(I3,1X,A" + std::to_string(N) + ")";
    lines(util::format_records(edit, std::vector<util::Item>{key, t.view()}));
  }
  // "(A40)": a text alone.
  void text(const util::Text<40>& t) { lines({std::string(t.view())}); }
  void free(std::initializer_list<util::Item> items) { lines(util::free_form(items)); }
  void free(const std::vector<util::Item>& items) {
    util::FreeFormWriter w;
    for (const util::Item& i : items) w.add(i);
    lines(w.records());
  }
  void record(std::string_view r) { lines({std::string(r)}); }
  const std::string& bytes() const { return out_; }

 private:
  void lines(const std::vector<std::string>& records) {
    for (const std::string& r : records) out_.append(r).append("\r\n");
  }
  std::string out_;
};

// Curve by curve, a and then b: 80 values, the (table, column) pairs the reader takes.
std::vector<int32_t> interleave(const PerCurve<int32_t>& a, const PerCurve<int32_t>& b) {
  std::vector<int32_t> v;
  for (int i = 0; i < NCURV; ++i) {
    v.push_back(a[i]);
    v.push_back(b[i]);
  }
  return v;
}

// The field order must match the reader's axis_record.
void axis_record(ParamWriter& w, const AxisRecord& a) {
  w.free({a.AXMIN, a.AXMAX, a.AXGLO, a.AXPOS, a.AXGHI, a.AXPLO, a.AXPHI, a.AXLMRG, a.AXCOLR,
          a.AXNTIC});
}

void curves_and_titles(ParamWriter& w, const PlotParams& p) {
  // The version record comes first; readers pass over it from V4.0 on.
  w.record(" V5.21");
  // The full sizes are written as counts, so every curve and axis follows and a reader reads them
  // all.
  w.ints(9, {NCURV, MXAXES});
  w.ints(10, interleave(p.IXTBL, p.IXCOL));
  w.ints(10, interleave(p.IYTBL, p.IYCOL));
  w.ints(11, p.IFDEG);
  w.text(11, p.TITLE1);
  w.text(11, p.TITLE2);
  w.record(util::format("(I3,2F8.3,4I3)", {12, p.TTLLOC[0], p.TTLLOC[1], p.ITTCLR[0], p.ITTCLR[1],
                                           p.ITTSIZ[0], p.ITTSIZ[1]}));
  w.ints(12, p.KAXES);
  w.ints(12, {p.NUMSIZ[0], p.NUMSIZ[1], p.KNUMB[0], p.KNUMB[1]});
  w.ints(12, {p.LABSIZ[0], p.LABSIZ[1], p.KLABL[0], p.KLABL[1]});
  w.text(13, p.XLABEL);
  w.text(13, p.YLABEL);
  w.text(14, p.XTYPE);
  w.text(14, p.YTYPE);
  w.ints(15, p.IFTYP);
  w.ints(15, p.ICCLR);
  w.ints(15, p.ISYMB);
  w.ints(15, p.ISTYL);
}

void notes_and_labels(ParamWriter& w, const PlotParams& p) {
  w.ints(16, {NNOTE});
  for (const auto& note : p.NOTE) w.text(16, note);
  w.ints(17, {NLABEL});
  std::vector<util::Item> places;
  for (int i = 0; i < NLABEL; ++i) {
    // Each label's position pair follows key 17 in one free-form statement, as the reader takes
    // key, X and Y per label.
    places.emplace_back(int32_t{17});
    places.emplace_back(p.XLAB[i]);
    places.emplace_back(p.YLAB[i]);
  }
  w.free(places);
  w.ints(17, p.LCOLR);
  w.ints(17, p.LSIZE);
  for (const auto& label : p.LABTXT) w.text(18, label);
}

void axes_and_grid(ParamWriter& w, const PlotParams& p) {
  w.free({19, p.XMN, p.XMX, p.YMN, p.YMX});
  std::vector<util::Item> ticks{int32_t{19}};
  for (const AxisRecord& a : p.XAXIS) ticks.emplace_back(a.AXNTIC);
  for (const AxisRecord& a : p.YAXIS) ticks.emplace_back(a.AXNTIC);
  w.free(ticks);
  w.free({19, p.XIBN[0], p.XIBN[1], p.XIBN[2], p.XIBN[3]});
  w.free({19, p.XIBN[4], p.XIBN[5], p.XIBN[6], p.XIBN[7]});
  w.free({19, p.GRID[0], p.GRID[1]});
  w.free({19, p.XNOTE, p.YNOTE});
  w.free({19, p.NCOLR, p.NSIZE});
  // Axis labels, axis numbers and axis records carry no key; the reader starts these statements
  // without one.
  for (const AxisRecord& a : p.XAXIS) w.text(a.AXLBL);
  std::vector<util::Item> ixax(p.IXAX.begin(), p.IXAX.end());
  w.free(ixax);
  for (const AxisRecord& a : p.XAXIS) axis_record(w, a);
  for (const AxisRecord& a : p.YAXIS) w.text(a.AXLBL);
  std::vector<util::Item> iyax(p.IYAX.begin(), p.IYAX.end());
  w.free(iyax);
  for (const AxisRecord& a : p.YAXIS) axis_record(w, a);
  // Tick colours, the void region and the fine-grid flags, which the reader takes from V5.0 and
  // V5.01 files.
  w.free({p.KTIC[0], p.KTIC[1]});
  w.free({p.LVOID, p.VOIDLM[0], p.VOIDLM[1], p.VOIDLM[2], p.VOIDLM[3], p.KVOID, p.IVTYP});
  w.free({p.LFINE[0], p.LFINE[1]});
}

}  // namespace

int write_param_file(ByteSink& out, const PlotParams& p) {
  screen::WRITS(14, 26, screen::colors().ITEXT, "Writing PLOT PARAMETERS file");
  ParamWriter w;
  curves_and_titles(w, p);
  notes_and_labels(w, p);
  axes_and_grid(w, p);
  // Returns 0 on success, or EIO when the sink does not take the bytes.
  return out.write(w.bytes()) ? 0 : EIO;
}

}  // namespace data
