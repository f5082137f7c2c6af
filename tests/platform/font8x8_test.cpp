// The 8 x 8 font: text glyphs are drawn, blanks are blank, and line-drawing characters
// reach the cell edges exactly where their strokes leave, so frames join up.
#include <gtest/gtest.h>

#include "platform/font8x8.h"

namespace platform {
namespace {

bool pixel(const Glyph8& g, int x, int y) { return g[y] & (0x80 >> x); }

// The pixels a glyph has on one edge, as a bit set along that edge.
enum Edge { Top, Bottom, Left, Right };
int edge(uint8_t code, Edge e) {
  const Glyph8& g = glyph8x8(code);
  int bits = 0;
  for (int i = 0; i < 8; ++i) {
    bool on = e == Top ? pixel(g, i, 0) : e == Bottom ? pixel(g, i, 7)
            : e == Left ? pixel(g, 0, i) : pixel(g, 7, i);
    if (on) bits |= 1 << i;
  }
  return bits;
}

constexpr int kNone = 0, kSingle = 1 << 3, kDouble = (1 << 2) | (1 << 4);

TEST(Font8x8, TextGlyphsAreDrawnAndBlanksBlank) {
  for (int c = 33; c < 127; ++c) {
    const Glyph8& g = glyph8x8(uint8_t(c));
    int lit = 0;
    for (uint8_t row : g) lit += __builtin_popcount(row);
    EXPECT_GT(lit, 0) << "code " << c;
  }
  for (uint8_t blank : {0, 32, 255}) EXPECT_EQ(glyph8x8(blank), Glyph8{}) << int(blank);
  EXPECT_NE(glyph8x8('A'), glyph8x8('B'));
}

TEST(Font8x8, StraightLinesCrossTheWholeCell) {
  EXPECT_EQ(glyph8x8(196)[3], 0xFF);  // ─
  for (int y = 0; y < 8; ++y) EXPECT_TRUE(pixel(glyph8x8(179), 3, y)) << y;  // │
  EXPECT_EQ(glyph8x8(205)[2], 0xFF);  // ═
  EXPECT_EQ(glyph8x8(205)[4], 0xFF);
  EXPECT_EQ(glyph8x8(219), (Glyph8{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(Font8x8, BoxDrawingEdgesAreSingleDoubleOrNothing) {
  for (int c = 179; c <= 218; ++c) {
    int arms = 0;
    for (Edge e : {Top, Bottom, Left, Right}) {
      int bits = edge(uint8_t(c), e);
      EXPECT_TRUE(bits == kNone || bits == kSingle || bits == kDouble)
          << "code " << c << " edge " << e << " bits " << bits;
      arms += bits != kNone;
    }
    EXPECT_GE(arms, 2) << "code " << c;
  }
}

TEST(Font8x8, FramePiecesJoinTheirNeighbours) {
  // The full-screen frame: ╒═══╕ over │ ... │ over ╘═══╛, with ╡TITLE╞ in the top line.
  struct Join {
    uint8_t first, second;
    bool beside;  // second to the right of first; else below it
    int stroke;
  } joins[] = {
      {213, 205, true, kDouble}, {205, 184, true, kDouble}, {205, 181, true, kDouble},
      {198, 205, true, kDouble}, {212, 205, true, kDouble}, {205, 190, true, kDouble},
      {213, 179, false, kSingle}, {179, 212, false, kSingle}, {184, 179, false, kSingle},
      {179, 190, false, kSingle}, {201, 186, false, kDouble}, {218, 195, false, kSingle},
      {196, 197, true, kSingle}, {205, 216, true, kDouble}, {196, 215, true, kSingle},
  };
  for (const Join& j : joins) {
    int out = edge(j.first, j.beside ? Right : Bottom);
    int in = edge(j.second, j.beside ? Left : Top);
    EXPECT_EQ(out, j.stroke) << int(j.first) << " -> " << int(j.second);
    EXPECT_EQ(in, j.stroke) << int(j.first) << " -> " << int(j.second);
  }
  // Where a corner has no arm, nothing touches the edge.
  EXPECT_EQ(edge(213, Top), kNone);
  EXPECT_EQ(edge(213, Left), kNone);
}

TEST(Font8x8, ShadesAndBlocksTile) {
  for (uint8_t c : {176, 177, 178}) {
    const Glyph8& g = glyph8x8(c);
    EXPECT_EQ(g[0], g[2]) << int(c);  // the pattern repeats every two rows
    EXPECT_NE(g[0], 0) << int(c);
  }
  EXPECT_EQ(edge(220, Bottom), 0xFF);
  EXPECT_EQ(edge(220, Top), 0);
  EXPECT_EQ(edge(221, Left), 0xFF);
  EXPECT_EQ(edge(222, Right), 0xFF);
  EXPECT_EQ(edge(223, Top), 0xFF);
}

}  // namespace
}  // namespace platform
