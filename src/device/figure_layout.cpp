// The figures' layout in points (device/figure_layout.h): where each text goes for a given
// grid, then the grid shrunk until every text is on the figure.
#include "device/figure_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <variant>

#include "device/figure_page_map.h"

namespace device {

namespace {

// Distances in ems of the text they set off.
constexpr double kXNumberGap = 0.7;     // an X axis to the top of its numbers' box
constexpr double kYNumberGap = 0.4;     // a Y axis to the end of its numbers
constexpr double kDigitMiddle = 0.34;   // the middle of a digit above its baseline
constexpr double kTitleGap = 0.5;       // numbers to their axis title; the grid to a plot title
constexpr double kLineSpacing = 1.2;    // baselines of the note block's lines
constexpr double kExponentRaise = 0.4;  // a decade's exponent above the baseline of its "10"
constexpr double kExponentKern = 0.05;  // and after it
// Room between neighbouring numbers along their axis: a digit's width across a level
// axis, a sliver between the lines of a Y axis's numbers.
constexpr double kXNumberSpace = 0.5, kYNumberSpace = 0.15;
constexpr double kPad = 4.0;            // points kept clear at the figure's edge
constexpr double kSmallestGrid = 0.3;   // the grid keeps at least this part of the figure
constexpr int kFitRounds = 16;

struct Point {
  double x = 0, y = 0;
};

// Where each text ends up for one map of the page.
struct Placement {
  std::vector<Point> at;  // anchor on the baseline
  std::vector<int32_t> h;  // justification along the baseline (1 start, 2 centre, 3 end)
  std::vector<bool> shown;
  std::vector<Box> box;
};

// A number and the exponent raised after it, measured from the number's baseline start.
struct NumberGroup {
  int32_t exponent = -1;  // index of its exponent text; -1 none
  double ex = 0, ey = 0;  // where the exponent starts
  Box box;
};

// The box of a label as laid out, from its font's ascent and descent.
Box label_box(const Label& l, double ascent, double descent) {
  const double a = l.angle * std::numbers::pi / 180.0;
  const double start = l.h == 1 ? 0.0 : l.h == 2 ? -l.advance / 2.0 : -static_cast<double>(l.advance);
  Box b = kNoBox;
  for (double u : {start, start + l.advance})
    for (double w : {-descent, ascent})
      b.add(l.x + u * std::cos(a) - w * std::sin(a), l.y + u * std::sin(a) + w * std::cos(a));
  return b;
}

class Layout {
 public:
  Layout(const Figure& figure, const LayoutPlan& plan) : figure_(figure), plan_(plan) {
    groups_.resize(plan.texts.size());
    int32_t last_number = -1;
    for (size_t i = 0; i < plan.texts.size(); ++i) {
      const LayoutText& t = plan.texts[i];
      if (t.kind == TextKind::Number) last_number = static_cast<int32_t>(i);
      if (t.kind == TextKind::Exponent && last_number >= 0 &&
          groups_[static_cast<size_t>(last_number)].exponent < 0)
        groups_[static_cast<size_t>(last_number)].exponent = static_cast<int32_t>(i);
    }
    for (size_t i = 0; i < plan.texts.size(); ++i)
      if (plan.texts[i].kind == TextKind::Number) measure_group(i);
  }

  Placement place(const PageMap2D& map) const {
    Placement p;
    const size_t n = plan_.texts.size();
    p.at.assign(n, {});
    p.h.assign(n, 1);
    p.shown.assign(n, true);
    p.box.assign(n, kNoBox);
    for (size_t i = 0; i < n; ++i) {  // everything first where the map puts it
      const Label& l = label(i);
      p.at[i] = {map.x(l.x), map.y(l.y)};
      p.h[i] = l.h;
    }
    std::vector<double> depth(plan_.axes.size(), 0.0);
    for (size_t a = 0; a < plan_.axes.size(); ++a) depth[a] = place_numbers(p, map, a);
    for (size_t i = 0; i < n; ++i)
      if (plan_.texts[i].kind == TextKind::AxisTitle) place_axis_title(p, map, i, depth);
    for (size_t i = 0; i < n; ++i) p.box[i] = box_at(i, p.at[i], p.h[i]);
    place_plot_titles(p, map);
    place_notes(p);
    for (size_t i = 0; i < n; ++i) p.box[i] = box_at(i, p.at[i], p.h[i]);
    part_free_texts(p);
    return p;
  }

  const Label& label(size_t i) const {
    return std::get<Label>(figure_.items[plan_.texts[i].item]);
  }

 private:
  // The box of text i with its anchor at `at`, justified by `h`.
  Box box_at(size_t i, Point at, int32_t h) const {
    Label l = label(i);
    l.x = static_cast<float>(at.x);
    l.y = static_cast<float>(at.y);
    l.h = h;
    return label_box(l, plan_.texts[i].ascent, plan_.texts[i].descent);
  }

  // Where an axis runs across on the figure, and how far its ticks reach out from it on
  // the side of its numbers.
  static std::pair<double, double> where(const LayoutAxis& axis, const PageMap2D& map) {
    const double line = axis.x_axis ? map.y(axis.line) : map.x(axis.line);
    const double tick = axis.x_axis ? map.y(axis.tick_end) : map.x(axis.tick_end);
    return {line, (tick - line) * axis.side > 0 ? std::fabs(tick - line) : 0.0};
  }

  void measure_group(size_t i) {
    NumberGroup& g = groups_[i];
    const Label& l = label(i);
    const LayoutText& t = plan_.texts[i];
    g.box = {0, -t.descent, l.advance, t.ascent};
    if (g.exponent < 0) return;
    const auto e = static_cast<size_t>(g.exponent);
    g.ex = l.advance + kExponentKern * l.size;
    g.ey = kExponentRaise * l.size;
    g.box.add(g.ex, g.ey - plan_.texts[e].descent);
    g.box.add(g.ex + label(e).advance, g.ey + plan_.texts[e].ascent);
  }

  // The numbers of axis a, thinned where they crowd and set off the axis; returns how far
  // they reach across from where they start (0: none shown).
  double place_numbers(Placement& p, const PageMap2D& map, size_t a) const {
    const LayoutAxis& axis = plan_.axes[a];
    std::vector<size_t> numbers;
    for (size_t i = 0; i < plan_.texts.size(); ++i) {
      const LayoutText& t = plan_.texts[i];
      if (t.axis == static_cast<int32_t>(a) && (t.kind == TextKind::Number || t.kind == TextKind::Exponent))
        p.shown[i] = false;
      if (t.axis == static_cast<int32_t>(a) && t.kind == TextKind::Number) numbers.push_back(i);
    }
    if (numbers.empty()) return 0.0;
    auto along = [&](size_t i) {
      const LayoutText& t = plan_.texts[i];
      return axis.x_axis ? map.x(t.x) : map.y(t.y);
    };
    std::sort(numbers.begin(), numbers.end(), [&](size_t u, size_t v) { return along(u) < along(v); });
    const double size = label(numbers.front()).size;
    // A number's reach along the axis, from the point it stands for.
    auto reach = [&](size_t i) {
      const Box& g = groups_[i].box;
      if (axis.x_axis) return std::pair{-(g.x1 - g.x0) / 2, (g.x1 - g.x0) / 2};
      const double base = -kDigitMiddle * label(i).size;
      return std::pair{base + g.y0, base + g.y1};
    };
    const double space = (axis.x_axis ? kXNumberSpace : kYNumberSpace) * size;
    auto crowded = [&](const std::vector<size_t>& kept) {
      for (size_t k = 1; k < kept.size(); ++k)
        if (along(kept[k - 1]) + reach(kept[k - 1]).second + space > along(kept[k]) + reach(kept[k]).first)
          return true;
      return false;
    };
    std::vector<size_t> kept = thinned(numbers, crowded);

    const auto [line, out] = where(axis, map);
    double across_lo = 0, across_hi = 0;  // the kept numbers' reach across, from their baseline (start)
    for (size_t i : kept) {
      const Box& g = groups_[i].box;
      across_lo = std::min(across_lo, axis.x_axis ? g.y0 : g.x0);
      across_hi = std::max(across_hi, axis.x_axis ? g.y1 : g.x1);
    }
    const double gap = (axis.x_axis ? kXNumberGap : kYNumberGap) * size;
    const double off = out + gap;
    for (size_t i : kept) {
      const NumberGroup& g = groups_[i];
      Point at;
      if (axis.x_axis) {
        at.x = along(i) - (g.box.x0 + g.box.x1) / 2;
        at.y = axis.side < 0 ? line - off - across_hi : line + off - across_lo;
      } else {
        at.y = along(i) - kDigitMiddle * label(i).size;
        at.x = axis.side < 0 ? line - off - g.box.x1 : line + off - g.box.x0;
      }
      p.shown[i] = true;
      p.at[i] = at;
      p.h[i] = 1;
      if (g.exponent < 0) {
        // Anchored at the end that must stay put (centred under an X axis, at the edge
        // toward a Y axis), so an SVG viewer that sets another font keeps it there.
        const double advance = label(i).advance;
        if (axis.x_axis) p.h[i] = 2, p.at[i].x += advance / 2;
        else if (axis.side < 0) p.h[i] = 3, p.at[i].x += advance;
      }
      if (g.exponent >= 0) {
        const auto e = static_cast<size_t>(g.exponent);
        p.shown[e] = true;
        p.at[e] = {at.x + g.ex, at.y + g.ey};
        p.h[e] = 1;
      }
    }
    if (axis.x_axis) return gap + (across_hi - across_lo);
    double widest = 0;
    for (size_t i : kept) widest = std::max(widest, groups_[i].box.x1 - groups_[i].box.x0);
    return gap + widest;
  }

  // The numbers that stay where they crowd. Of two neighbours that crowd each other the
  // one of higher rank goes (the later of equal ranks), the highest ranks first, so a LOG
  // axis keeps its decades, then its 2s and 5s, then as many others as have room; numbers of rank 0 that still crowd are thinned
  // to every second, third ... of them, starting where their texts are shortest.
  template <typename Crowded>
  std::vector<size_t> thinned(std::vector<size_t> kept, const Crowded& crowded) const {
    auto rank = [&](size_t i) { return plan_.texts[i].rank; };
    int32_t gone = std::numeric_limits<int32_t>::max();  // the lowest rank left out
    for (;;) {  // the highest rank in any crowded pair goes first, the leftmost of equals
      size_t worst = kept.size();
      for (size_t k = 1; k < kept.size(); ++k) {
        const size_t u = kept[k - 1], v = kept[k];
        if (std::max(rank(u), rank(v)) == 0 || !crowded(std::vector<size_t>{u, v})) continue;
        const size_t go = rank(u) > rank(v) ? k - 1 : k;
        if (worst == kept.size() || rank(kept[go]) > rank(kept[worst])) worst = go;
      }
      if (worst == kept.size()) break;
      gone = std::min(gone, rank(kept[worst]));
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(worst));
    }
    // No number stays where one that outranks it went: a 4 without its 2 reads as a gap.
    std::erase_if(kept, [&](size_t i) { return rank(i) > gone; });
    if (!crowded(kept)) return kept;
    std::erase_if(kept, [&](size_t i) { return rank(i) > 0; });
    for (size_t step = 2; step <= kept.size(); ++step) {
      std::vector<size_t> best;
      size_t best_length = 0;
      for (size_t phase = 0; phase < step; ++phase) {
        std::vector<size_t> every;
        size_t length = 0;
        for (size_t k = phase; k < kept.size(); k += step) {
          every.push_back(kept[k]);
          length += label(kept[k]).utf8.size();
        }
        if (every.empty() || crowded(every)) continue;
        // The fewest characters per number shown, so round numbers are the ones kept.
        if (best.empty() || length * best.size() < best_length * every.size()) {
          best = every;
          best_length = length;
        }
      }
      if (!best.empty()) return best;
    }
    return kept.empty() ? kept : std::vector<size_t>{kept.front()};
  }

  void place_axis_title(Placement& p, const PageMap2D& map, size_t i,
                        const std::vector<double>& depth) const {
    const LayoutText& t = plan_.texts[i];
    const LayoutAxis& axis = plan_.axes[static_cast<size_t>(t.axis)];
    const Label& l = label(i);
    const auto [line, out] = where(axis, map);
    const double off = out + depth[static_cast<size_t>(t.axis)] + kTitleGap * l.size +
                       (axis.far ? kLineSpacing * l.size : 0.0);
    const Box b = box_at(i, {0, 0}, l.h);
    Point at;
    if (axis.x_axis) {
      at.x = map.x(t.x) - (b.x0 + b.x1) / 2;
      at.y = axis.side < 0 ? line - off - b.y1 : line + off - b.y0;
    } else {
      at.y = map.y(t.y) - (b.y0 + b.y1) / 2;
      at.x = axis.side < 0 ? line - off - b.x1 : line + off - b.x0;
    }
    p.at[i] = at;
  }

  // The plot titles above the grid stacked upwards from what the axes put there, those
  // below it downwards; a title inside the grid stays where it was put.
  void place_plot_titles(Placement& p, const PageMap2D& map) const {
    std::vector<size_t> above, below;
    double top = map.y(plan_.grid.y1), bottom = map.y(plan_.grid.y0);
    for (size_t i = 0; i < plan_.texts.size(); ++i) {
      const LayoutText& t = plan_.texts[i];
      if (t.kind == TextKind::PlotTitle) {
        if (t.y > plan_.grid.y1) above.push_back(i);
        else if (t.y < plan_.grid.y0) below.push_back(i);
      } else if (t.axis >= 0 && p.shown[i]) {
        top = std::max(top, p.box[i].y1);
        bottom = std::min(bottom, p.box[i].y0);
      }
    }
    auto by_height = [&](size_t u, size_t v) { return plan_.texts[u].y < plan_.texts[v].y; };
    std::sort(above.begin(), above.end(), by_height);
    std::sort(below.rbegin(), below.rend(), by_height);
    for (size_t i : above) {
      const Box b = box_at(i, {0, 0}, p.h[i]);
      p.at[i].y = top + kTitleGap * label(i).size - b.y0;
      top = p.at[i].y + b.y1;
    }
    for (size_t i : below) {
      const Box b = box_at(i, {0, 0}, p.h[i]);
      p.at[i].y = bottom - kTitleGap * label(i).size - b.y1;
      bottom = p.at[i].y + b.y0;
    }
  }

  // The note block's lines a line apart at least, under its first line.
  void place_notes(Placement& p) const {
    int32_t first = -1;
    for (size_t i = 0; i < plan_.texts.size(); ++i) {
      const LayoutText& t = plan_.texts[i];
      if (t.kind != TextKind::NoteLine) continue;
      if (first < 0) {
        first = static_cast<int32_t>(i);
        continue;
      }
      const auto f = static_cast<size_t>(first);
      const double lines = t.note_line - plan_.texts[f].note_line;
      p.at[i].y = std::min(p.at[i].y, p.at[f].y - lines * kLineSpacing * label(i).size);
      p.at[i].x = p.at[f].x;
    }
  }

  // A label or note line that runs into a text drawn before it moves by the least that
  // clears every text before it, up or down and sideways to just past the texts near it,
  // by two lines and its own width at most: so a legend line steps below the one above it
  // and a label reaching out of the grid over an axis's numbers steps back in. Where
  // nothing that near clears it, it stays.
  void part_free_texts(Placement& p) const {
    for (size_t i = 0; i < plan_.texts.size(); ++i) {
      const TextKind kind = plan_.texts[i].kind;
      if (kind != TextKind::Free && kind != TextKind::NoteLine) continue;
      auto clear = [&](const Box& a) {
        for (size_t j = 0; j < i; ++j)
          if (p.shown[j] && overlap(a, p.box[j])) return false;
        return true;
      };
      const Box a = p.box[i];
      if (clear(a)) continue;
      const double size = label(i).size, gap = 0.1 * size;
      const double most_y = 2 * kLineSpacing * size, most_x = a.x1 - a.x0;
      const Box near{a.x0 - most_x, a.y0 - most_y, a.x1 + most_x, a.y1 + most_y};
      std::vector<double> dxs{0.0}, dys{0.0};
      for (size_t j = 0; j < i; ++j) {
        const Box& b = p.box[j];
        if (!p.shown[j] || !overlap(near, b)) continue;
        for (double dy : {b.y0 - gap - a.y1, b.y1 + gap - a.y0})
          if (std::fabs(dy) <= most_y) dys.push_back(dy);
        for (double dx : {b.x0 - gap - a.x1, b.x1 + gap - a.x0})
          if (std::fabs(dx) <= most_x) dxs.push_back(dx);
      }
      std::vector<Point> moves;
      for (double dx : dxs)
        for (double dy : dys) moves.push_back({dx, dy});
      std::sort(moves.begin(), moves.end(), [](Point u, Point v) {
        return std::hypot(u.x, u.y) < std::hypot(v.x, v.y);
      });
      for (Point m : moves) {
        const Box moved{a.x0 + m.x, a.y0 + m.y, a.x1 + m.x, a.y1 + m.y};
        if (!clear(moved)) continue;
        p.at[i] = {p.at[i].x + m.x, p.at[i].y + m.y};
        p.box[i] = moved;
        break;
      }
    }
  }

 public:
  static bool overlap(const Box& a, const Box& b) {
    return !a.empty() && !b.empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
  }

 private:
  const Figure& figure_;
  const LayoutPlan& plan_;
  std::vector<NumberGroup> groups_;
};

// How far the texts stick out of the page on each side: left, right, bottom, top. A text
// larger than the page is left to be set smaller: no grid makes room for it.
std::array<double, 4> overflow(const Placement& p, const Box& page) {
  std::array<double, 4> o{-1e9, -1e9, -1e9, -1e9};
  for (size_t i = 0; i < p.box.size(); ++i) {
    const Box& b = p.box[i];
    if (!p.shown[i] || b.empty() || b.x1 - b.x0 > page.x1 - page.x0 - 2 * kPad ||
        b.y1 - b.y0 > page.y1 - page.y0 - 2 * kPad)
      continue;
    o[0] = std::max(o[0], page.x0 + kPad - p.box[i].x0);
    o[1] = std::max(o[1], p.box[i].x1 - (page.x1 - kPad));
    o[2] = std::max(o[2], page.y0 + kPad - p.box[i].y0);
    o[3] = std::max(o[3], p.box[i].y1 - (page.y1 - kPad));
  }
  return o;
}

// The map with one grid edge moved inwards by `d` points (side: 0 left, 1 right, 2 bottom,
// 3 top), held so the grid keeps its smallest size.
PageMap2D moved(PageMap2D m, int side, double d, const Box& page) {
  PageCut& c = side < 2 ? m.x : m.y;
  const double least = kSmallestGrid * (side < 2 ? page.x1 - page.x0 : page.y1 - page.y0);
  const double room = std::max(0.0, c.to_hi - c.to_lo - least);
  d = std::min(d, room);
  if (side % 2 == 0) c.to_lo += d;
  else c.to_hi -= d;
  return m;
}

// The grid shrunk side by side until no text sticks out, each side moved by what sticks
// out there over how far a text there moves with the edge.
PageMap2D fitted(const Layout& layout, PageMap2D m, const Box& page) {
  for (int round = 0; round < kFitRounds; ++round) {
    const auto over = overflow(layout.place(m), page);
    bool changed = false;
    for (int side = 0; side < 4; ++side) {
      if (over[static_cast<size_t>(side)] <= 0.01) continue;
      const PageMap2D trial = moved(m, side, 1.0, page);
      const double lever =
          over[static_cast<size_t>(side)] - overflow(layout.place(trial), page)[static_cast<size_t>(side)];
      if (lever <= 0.05) continue;
      const PageMap2D next = moved(m, side, over[static_cast<size_t>(side)] / lever, page);
      changed = changed || !(next.x.to_lo == m.x.to_lo && next.x.to_hi == m.x.to_hi &&
                             next.y.to_lo == m.y.to_lo && next.y.to_hi == m.y.to_hi);
      m = next;
    }
    if (!changed) break;
  }
  return m;
}

// What the grid could not make room for is moved onto the page: an axis's numbers and
// title together, so they keep their places to one another, any other text alone.
void keep_on_page(const LayoutPlan& plan, Placement& p, const Box& page) {
  const size_t n = p.box.size();
  auto shift_onto_page = [&](const Box& b, const std::vector<size_t>& texts) {
    double dx = 0, dy = 0;
    if (b.x0 < page.x0 + kPad) dx = page.x0 + kPad - b.x0;
    else if (b.x1 > page.x1 - kPad) dx = page.x1 - kPad - b.x1;
    if (b.y0 < page.y0 + kPad) dy = page.y0 + kPad - b.y0;
    else if (b.y1 > page.y1 - kPad) dy = page.y1 - kPad - b.y1;
    for (size_t k : texts) {
      p.at[k] = {p.at[k].x + dx, p.at[k].y + dy};
      p.box[k] = {p.box[k].x0 + dx, p.box[k].y0 + dy, p.box[k].x1 + dx, p.box[k].y1 + dy};
    }
  };
  for (size_t a = 0; a < plan.axes.size(); ++a) {
    std::vector<size_t> texts;
    Box b = kNoBox;
    for (size_t i = 0; i < n; ++i)
      if (p.shown[i] && plan.texts[i].axis == static_cast<int32_t>(a)) {
        texts.push_back(i);
        b.add(p.box[i]);
      }
    if (!texts.empty()) shift_onto_page(b, texts);
  }
  for (size_t i = 0; i < n; ++i)
    if (p.shown[i] && plan.texts[i].axis < 0) shift_onto_page(p.box[i], {i});
}

// A text longer than the page is set smaller to fit it (a long title on a small figure),
// before the layout makes room for it: its size, advance and font extents scaled.
void fit_long_texts(Figure& figure, LayoutPlan& plan, const Box& page) {
  const double room_x = page.x1 - page.x0 - 2 * kPad, room_y = page.y1 - page.y0 - 2 * kPad;
  for (LayoutText& t : plan.texts) {
    if (t.axis >= 0) continue;
    Label& l = std::get<Label>(figure.items[t.item]);
    const Box b = label_box(l, t.ascent, t.descent);
    const double s = std::min({1.0, room_x / (b.x1 - b.x0), room_y / (b.y1 - b.y0)});
    if (!(s < 1.0)) continue;
    l.size = static_cast<float>(l.size * s);
    l.advance = static_cast<float>(l.advance * s);
    t.ascent *= s;
    t.descent *= s;
  }
}

// The items drawn with text i before it (its legend sample) moved by `by`, into the bounds.
void move_samples(Figure& figure, const LayoutText& t, Point by) {
  for (size_t k = t.first; k < t.item; ++k) {
    auto move = [&](std::vector<float>& xy) {
      for (size_t j = 0; j + 1 < xy.size(); j += 2) {
        xy[j] = static_cast<float>(xy[j] + by.x);
        xy[j + 1] = static_cast<float>(xy[j + 1] + by.y);
        figure.bounds.add(xy[j], xy[j + 1]);
      }
    };
    if (auto* s = std::get_if<Stroke>(&figure.items[k])) move(s->xy);
    else if (auto* m = std::get_if<Markers>(&figure.items[k])) move(m->xy);
  }
}

void drop_items(Figure& figure, const std::vector<bool>& dropped) {
  size_t kept = 0;
  for (size_t k = 0; k < figure.items.size(); ++k) {
    if (dropped[k]) continue;
    if (kept != k) figure.items[kept] = std::move(figure.items[k]);
    ++kept;
  }
  figure.items.resize(kept);
}

}  // namespace

void lay_out(Figure& figure, const LayoutPlan& given, const Box& nominal) {
  LayoutPlan plan = given;
  const bool fit = !plan.grid.empty() && !figure.page.empty();
  if (fit) fit_long_texts(figure, plan, figure.page);
  const Layout layout(figure, plan);
  PageMap2D map = PageMap2D::identity(nominal, plan.grid.empty() ? nominal : plan.grid);
  if (fit) map = fitted(layout, map, figure.page);
  Placement p = layout.place(map);
  if (fit) keep_on_page(plan, p, figure.page);

  // A legend sample goes with its text: as far from where the map puts it.
  std::vector<Point> shift(plan.texts.size());
  for (size_t i = 0; i < plan.texts.size(); ++i) {
    const Label& l = layout.label(i);
    shift[i] = {p.at[i].x - map.x(l.x), p.at[i].y - map.y(l.y)};
  }
  remap_items(figure, map);
  std::vector<bool> dropped(figure.items.size(), false);
  for (size_t i = 0; i < plan.texts.size(); ++i) {
    const LayoutText& t = plan.texts[i];
    Label& l = std::get<Label>(figure.items[t.item]);
    dropped[t.item] = !p.shown[i];
    l.x = static_cast<float>(p.at[i].x);
    l.y = static_cast<float>(p.at[i].y);
    l.h = p.h[i];
    move_samples(figure, t, shift[i]);
    if (p.shown[i]) figure.bounds.add(label_box(l, t.ascent, t.descent));
  }
  drop_items(figure, dropped);
}

}  // namespace device
