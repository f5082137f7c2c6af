// The help window: its lines for a screen and field, its frame, and showing it over
// the text cells or over a plot's raster with everything put back afterwards.
#include <algorithm>
#include <array>

#include "help/help.h"
#include "platform/font8x8.h"

namespace help {
namespace {

constexpr std::string_view kColoursLine = "@colours";
constexpr std::string_view kGeneralTopic = "any";
constexpr std::string_view kClosing = " any key closes help ";
constexpr uint8_t kBlock = 219, kHoriz = 205, kVert = 186, kTopLeft = 201, kTopRight = 187,
                  kBottomLeft = 200, kBottomRight = 188;

// The PC's sixteen colours, in the order of their numbers.
constexpr std::array<std::string_view, 16> kColourNames = {
    "Black",     "Blue",       "Green",       "Cyan",       "Red",       "Magenta",
    "Brown",     "Light grey", "Dark grey",   "Light blue", "Light green", "Light cyan",
    "Light red", "Lt. magenta", "Yellow",     "White"};

// Colour k on black; black itself on light grey so that it can be seen.
uint8_t sample_attr(int k) { return static_cast<uint8_t>(k == 0 ? 0x70 : k); }

// Four lines of four: the number, a swatch and the name, swatch and name in the colour.
void add_colour_samples(std::vector<Line>& out) {
  for (int row = 0; row < 4; ++row) {
    Line line;
    for (int k = row * 4; k < row * 4 + 4; ++k) {
      std::string entry = (k < 10 ? " " : "") + std::to_string(k) + " ";
      line.text += entry;
      line.attrs.insert(line.attrs.end(), entry.size(), 0);
      std::string sample = std::string(2, static_cast<char>(kBlock)) + " " +
                           std::string(kColourNames[k]);
      sample.resize(16, ' ');
      line.text += sample;
      line.attrs.insert(line.attrs.end(), sample.size(), sample_attr(k));
    }
    out.push_back(std::move(line));
  }
}

void add_text(std::vector<Line>& out, const std::vector<std::string>& body) {
  for (const std::string& s : body) {
    if (s == kColoursLine) add_colour_samples(out);
    else out.push_back(Line{s, {}, false});
  }
}

const Topic& topic_for(std::string_view id) {
  if (const Topic* t = find_topic(id)) return *t;
  if (const Topic* t = find_topic(kGeneralTopic)) return *t;
  static const Topic empty{std::string(kGeneralTopic), "Help", {}, {}, {}};
  return empty;
}

void put(std::vector<PlacedCell>& cells, int row, int col, uint8_t ch, int attr) {
  cells.push_back({row, col, platform::Cell{ch, static_cast<uint8_t>(attr)}});
}

void put_text(std::vector<PlacedCell>& cells, int row, int col, std::string_view text, int attr) {
  for (size_t i = 0; i < text.size(); ++i)
    put(cells, row, col + static_cast<int>(i), static_cast<uint8_t>(text[i]), attr);
}

// Draws the cells into the raster on a grid of 25 rows as tall as the raster allows,
// 8 pixels wide, centred across; glyphs are stretched by whole pixel rows and their edge
// rows repeated, so frame lines join from cell to cell. Two-colour rasters show any
// colour as lit pixels.
void paint_raster(platform::Raster& raster, const std::vector<PlacedCell>& cells) {
  const int ch = std::max(8, raster.height() / platform::kRows);
  const int stretch = ch / 8;
  const int x0 = std::max(0, (raster.width() - platform::kCols * 8) / 2);
  const int top = (ch - 8 * stretch) / 2;
  const bool two = raster.colours() <= 2;
  for (const PlacedCell& pc : cells) {
    const int fg_pc = pc.cell.attr & 15, bg_pc = (pc.cell.attr >> 4) & 7;
    const uint8_t bg = two ? (bg_pc != 0) : static_cast<uint8_t>(bg_pc);
    const uint8_t fg = two ? !bg : static_cast<uint8_t>(fg_pc);
    const platform::Glyph8& glyph = platform::glyph8x8(pc.cell.ch);
    const int px = x0 + pc.col * 8, py = pc.row * ch;
    for (int y = 0; y < ch; ++y) {
      const int g = std::clamp((y - top) / stretch, 0, 7);
      const uint8_t bits = glyph[g];
      for (int x = 0; x < 8; ++x) raster.set(px + x, py + y, (bits & (0x80 >> x)) ? fg : bg);
    }
  }
}

}  // namespace

std::vector<Line> compose(std::string_view id, int row, int col) {
  const Topic& t = topic_for(id);
  std::vector<Line> lines;
  if (const Field* f = t.field_at(row, col)) {
    lines.push_back(Line{f->title, {}, true});
    add_text(lines, f->body);
  } else {
    add_text(lines, t.intro);
  }
  if (!t.keys.empty()) {
    if (!lines.empty()) lines.push_back(Line{});
    lines.push_back(Line{"Keys", {}, true});
    add_text(lines, t.keys);
  }
  return lines;
}

std::vector<PlacedCell> lay_out(std::string_view title, const std::vector<Line>& lines,
                                const screen::ColorSet& colours) {
  const std::string heading = " Help: " + std::string(title) + " ";
  size_t inner = std::max(heading.size() + 2, kClosing.size() + 2);
  for (const Line& l : lines) inner = std::max(inner, l.text.size());
  // A text longer than the room is cut; the tests keep every text inside it.
  const int width = static_cast<int>(std::min<size_t>(inner, kMaxWidth)) + 4;
  const int height = static_cast<int>(std::min<size_t>(lines.size(), kMaxLines)) + 2;
  const int r0 = (platform::kRows - height) / 2, c0 = (platform::kCols - width) / 2;
  const int r1 = r0 + height - 1, c1 = c0 + width - 1;

  std::vector<PlacedCell> cells;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const bool top = r == r0, bottom = r == r1, left = c == c0, right = c == c1;
      uint8_t ch = ' ';
      if ((top || bottom) && (left || right))
        ch = top ? (left ? kTopLeft : kTopRight) : (left ? kBottomLeft : kBottomRight);
      else if (top || bottom) ch = kHoriz;
      else if (left || right) ch = kVert;
      put(cells, r, c, ch, (top || bottom || left || right) ? colours.IFRAME : colours.ITEXT);
    }
  put_text(cells, r0, c0 + 2, std::string_view(heading).substr(0, width - 4), colours.IHILIT);
  put_text(cells, r1, c1 - 1 - static_cast<int>(kClosing.size()), kClosing, colours.IFRAME);
  for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(kMaxLines); ++i) {
    const Line& l = lines[i];
    const int row = r0 + 1 + static_cast<int>(i);
    for (size_t k = 0; k < l.text.size() && k < static_cast<size_t>(kMaxWidth); ++k) {
      const uint8_t own = k < l.attrs.size() ? l.attrs[k] : 0;
      const int attr = own != 0 ? own : l.heading ? colours.IHILIT : colours.ITEXT;
      put(cells, row, c0 + 2 + static_cast<int>(k), static_cast<uint8_t>(l.text[k]), attr);
    }
  }
  return cells;
}

namespace {

// The window over the text cells until a key; every cell and the cursor put back.
void show_on_text(platform::Video& video, platform::Frontend& keys,
                  const std::vector<PlacedCell>& cells) {
  const int row = video.cursor_row(), col = video.cursor_col();
  const auto saved = video.cells();
  for (const PlacedCell& pc : cells) video.put(pc.row, pc.col, pc.cell.ch, pc.cell.attr);
  // The cursor rests in the closing corner, away from the text being read.
  const auto corner = std::max_element(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
    return a.row * platform::kCols + a.col < b.row * platform::kCols + b.col;
  });
  video.set_cursor(corner->row, corner->col);
  keys.wait_key();
  for (int r = 0; r < platform::kRows; ++r)
    for (int c = 0; c < platform::kCols; ++c) {
      const platform::Cell& was = saved[r * platform::kCols + c];
      if (video.get(r, c) != was) video.put(r, c, was.ch, was.attr);
    }
  video.set_cursor(row, col);
}

// Over a plot that the terminal shows as symbols, text drawn into the picture could not
// be read: the display goes to the text screen for the window (a monochrome one after a
// two-colour monochrome mode) and back to the very same plot when it closes.
void show_beside_plot(platform::Video& video, platform::Frontend& keys,
                      const std::vector<PlacedCell>& cells) {
  const int mode = video.mode(), row = video.cursor_row(), col = video.cursor_col();
  const platform::Raster plot = video.raster();
  const auto text = video.cells();
  video.set_text_mode(mode == platform::kModeHercules ? platform::kModeMonoText
                                                      : platform::kModeColourText);
  show_on_text(video, keys, cells);
  video.set_graphics_mode(mode, plot.width(), plot.height(), plot.colours());
  video.raster() = plot;
  for (int r = 0; r < platform::kRows; ++r)
    for (int c = 0; c < platform::kCols; ++c) {
      const platform::Cell& was = text[r * platform::kCols + c];
      video.put(r, c, was.ch, was.attr);
    }
  video.set_cursor(row, col);
}

}  // namespace

void show(platform::Video& video, platform::Frontend& keys, const screen::ColorSet& colours,
          std::string_view id) {
  const std::vector<PlacedCell> cells =
      lay_out(topic_for(id).title, compose(id, video.cursor_row(), video.cursor_col()), colours);
  if (!video.graphics()) {
    show_on_text(video, keys, cells);
  } else if (keys.pictures_as_symbols()) {
    show_beside_plot(video, keys, cells);
  } else {
    const platform::Raster saved = video.raster();
    paint_raster(video.raster(), cells);
    keys.wait_key();
    video.raster() = saved;
  }
}

platform::Key HelpFrontend::wait_key() {
  for (;;) {
    const platform::Key k = inner_.wait_key();
    if (k != kHelpKey) return k;
    open_help();
  }
}

std::optional<platform::Key> HelpFrontend::poll_key() {
  std::optional<platform::Key> k = inner_.poll_key();
  if (k && *k == kHelpKey) {
    open_help();
    return std::nullopt;
  }
  return k;
}

void HelpFrontend::open_help() {
  const screen::Toolkit& t = screen::tk();
  show(video_, inner_, t.colors, t.help_screen);
}

}  // namespace help
