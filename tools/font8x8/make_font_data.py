#!/usr/bin/env python3
"""Generates src/platform/font_data.cpp: the 8 x 8 font for code page 437.

Letters, digits and symbols come from the public-domain misc-fixed 6x9 font of
X11 (Debian package xfonts-base, /usr/share/fonts/X11/misc/6x9.pcf.gz), looked
up by the Unicode code point of each code page 437 character and cut to eight
rows; the two inequality signs come from the 5x8 font of the same family.
Box-drawing strokes (179..218), the block and shade characters (176..178,
219..223) and the two inverse bullets (8, 10) are built here from their line
structure so that they reach the cell edges and neighbouring cells join up.

Usage: make_font_data.py [--font PATH] [--small-font PATH] [--preview] [--out PATH]
Run it once after changing it; the generated file is committed, so building the
program needs neither this script nor the fonts.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pcf import Font  # noqa: E402

DEFAULT_FONT = '/usr/share/fonts/X11/misc/6x9.pcf.gz'
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, '..', '..', 'src', 'platform', 'font_data.cpp')

# Code page 437 glyphs of the control codes and of 127 (Python's cp437 codec
# gives the control characters themselves there).
LOW = (' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼')


def cp437_char(code):
    if code < 32:
        return LOW[code]
    if code == 127:
        return '⌂'
    return bytes([code]).decode('cp437')


# --- glyphs from the bitmap font ----------------------------------------------

X_OFFSET = 1  # the 6-pixel cell sits one column in from the left of the 8

# Codes whose 6x9 glyph reads poorly at this size; they come from the 5x8 font
# of the same family, whose 4-pixel cell sits two columns in.
SMALL_FONT = '/usr/share/fonts/X11/misc/5x8.pcf.gz'
FROM_SMALL_FONT = {242, 243}  # the two inequality signs
SMALL_X_OFFSET = 2


def font_rows(font, code, x_offset):
    """The font's glyph for this code as rows (bit 7 leftmost), top row first."""
    g = font.glyph(ord(cp437_char(code)))
    if g is None:
        raise SystemExit('font has no glyph for code %d' % code)
    rows = []
    for r in range(font.ascent + font.descent):
        y = font.ascent - 1 - r
        bits = 0
        for x in range(8 - x_offset):
            if g.pixel(x, y):
                bits |= 0x80 >> (x + x_offset)
        rows.append(bits)
    return rows


def cut_to_eight(rows):
    """Drops rows until eight remain: the top row (room for accents) while it is
    blank, otherwise the bottom row (the tail of a descender)."""
    rows = list(rows)
    while len(rows) > 8:
        if rows[0] == 0:
            rows.pop(0)
        else:
            rows.pop()
    return rows + [0] * (8 - len(rows))


def small_font_glyph(small, code):
    """A 5x8 glyph raised one row, so its capitals line up with the 6x9 ones."""
    rows = font_rows(small, code, SMALL_X_OFFSET)
    if rows[0] == 0:
        rows = rows[1:] + [0]
    return cut_to_eight(rows)


# --- box drawing ------------------------------------------------------------------

# Arms of each box-drawing character: (up, down, left, right), 0 none, 1 single, 2 double.
BOX = {
    179: (1, 1, 0, 0), 180: (1, 1, 1, 0), 181: (1, 1, 2, 0), 182: (2, 2, 1, 0),
    183: (0, 2, 1, 0), 184: (0, 1, 2, 0), 185: (2, 2, 2, 0), 186: (2, 2, 0, 0),
    187: (0, 2, 2, 0), 188: (2, 0, 2, 0), 189: (2, 0, 1, 0), 190: (1, 0, 2, 0),
    191: (0, 1, 1, 0), 192: (1, 0, 0, 1), 193: (1, 0, 1, 1), 194: (0, 1, 1, 1),
    195: (1, 1, 0, 1), 196: (0, 0, 1, 1), 197: (1, 1, 1, 1), 198: (1, 1, 0, 2),
    199: (2, 2, 0, 1), 200: (2, 0, 0, 2), 201: (0, 2, 0, 2), 202: (2, 0, 2, 2),
    203: (0, 2, 2, 2), 204: (2, 2, 0, 2), 205: (0, 0, 2, 2), 206: (2, 2, 2, 2),
    207: (1, 0, 2, 2), 208: (2, 0, 1, 1), 209: (0, 1, 2, 2), 210: (0, 2, 1, 1),
    211: (2, 0, 0, 1), 212: (1, 0, 0, 2), 213: (0, 1, 0, 2), 214: (0, 2, 0, 1),
    215: (2, 2, 1, 1), 216: (1, 1, 2, 2), 217: (1, 0, 1, 0), 218: (0, 1, 0, 1),
}

SINGLE = [3]      # the row (or column) of a single line
DOUBLE = [2, 4]   # the two rows (or columns) of a double line


def lines_of(style):
    return {0: [], 1: SINGLE, 2: DOUBLE}[style]


def arm_end(style, pos, across, before, after, opposite, near, far):
    """The row or column where one line of an arm stops.

    The arm runs from its cell edge towards the centre. style: 1 single, 2
    double; pos: the line's own row (column); across: the style of the arms at
    right angles; before/after: whether those arms exist on the lower and the
    higher side of the line; opposite: the style of the arm on the other side;
    near/far: the perpendicular double lines nearer to and farther from this
    arm's edge. None means the line runs right across the cell.
    """
    if across == 0 or (style == 1 and opposite == 1):
        return None  # a straight line, or a single line crossing the others
    if across == 1:
        return 3  # meets the single line in the middle
    if style == 1:
        # a single line stops at a double line that goes straight on, and turns
        # into the far one where the double line begins
        return near if (before and after) else far
    # double meets double: each line turns at the nearer line where an arm
    # leaves on its own side, else at the farther one (nested corners)
    own_side = before if pos == DOUBLE[0] else after
    return near if own_side else far


def box_glyph(code):
    up, down, left, right = BOX[code]
    px = [[0] * 8 for _ in range(8)]
    vertical = max(up, down)
    horizontal = max(left, right)
    # horizontal arms: rows across, running from column 0 (left) or 7 (right)
    for arm, opposite, from_left in ((left, right, True), (right, left, False)):
        for row in lines_of(arm):
            near, far = (DOUBLE[0], DOUBLE[1]) if from_left else (DOUBLE[1], DOUBLE[0])
            end = arm_end(arm, row, vertical, up, down, opposite, near, far)
            cols = range(8) if end is None else (
                range(0, end + 1) if from_left else range(end, 8))
            for x in cols:
                px[row][x] = 1
    # vertical arms: columns down, running from row 0 (up) or 7 (down)
    for arm, opposite, from_top in ((up, down, True), (down, up, False)):
        for col in lines_of(arm):
            near, far = (DOUBLE[0], DOUBLE[1]) if from_top else (DOUBLE[1], DOUBLE[0])
            end = arm_end(arm, col, horizontal, left, right, opposite, near, far)
            rows = range(8) if end is None else (
                range(0, end + 1) if from_top else range(end, 8))
            for y in rows:
                px[y][col] = 1
    return [sum(0x80 >> x for x in range(8) if px[y][x]) for y in range(8)]


# --- blocks and shades --------------------------------------------------------------

BLOCKS = {
    176: [0x22, 0x88] * 4,                 # light shade
    177: [0x55, 0xAA] * 4,                 # medium shade
    178: [0xDD, 0x77] * 4,                 # dark shade
    219: [0xFF] * 8,                       # full block
    220: [0x00] * 4 + [0xFF] * 4,          # lower half
    221: [0xF0] * 8,                       # left half
    222: [0x0F] * 8,                       # right half
    223: [0xFF] * 4 + [0x00] * 4,          # upper half
    # the inverse bullet and inverse circle fill their cell like the blocks
    8: [0xFF, 0xFF, 0xE7, 0xC3, 0xC3, 0xE7, 0xFF, 0xFF],
    10: [0xFF, 0xC3, 0x99, 0xBD, 0xBD, 0x99, 0xC3, 0xFF],
}


def glyph(font, small, code):
    if code in FROM_SMALL_FONT:
        return small_font_glyph(small, code)
    if code in BOX:
        return box_glyph(code)
    if code in BLOCKS:
        return BLOCKS[code]
    if code in (0, 32, 255):
        return [0] * 8
    return cut_to_eight(font_rows(font, code, X_OFFSET))


# --- output -----------------------------------------------------------------------------

HEADER = """\
// Generated by tools/font8x8/make_font_data.py; do not edit by hand.
// The 8 x 8 font for code page 437: letters and symbols from the public-domain
// misc-fixed 6x9 font of X11, box-drawing and block characters built from their
// line structure. See tools/font8x8/README.md for the origin and licence.
#include "platform/font_data.h"

namespace platform::detail {

const std::array<Glyph8, 256> kFont8x8 = {{
"""

FOOTER = """\
}};

}  // namespace platform::detail
"""


def preview(glyphs):
    for code, rows in enumerate(glyphs):
        print('%3d %s' % (code, cp437_char(code) if code >= 32 else '.'))
        for r in rows:
            print('    ' + ''.join('#' if r & (0x80 >> x) else '.' for x in range(8)))


def comment_label(code, ch):
    """The character for the line's comment; a backslash would continue the comment."""
    if code <= 32 or code in (127, 255):
        return ''
    if ch == '\\':
        return ' backslash'
    return ' ' + ch


def write_cpp(glyphs, path):
    with open(path, 'w', encoding='utf-8') as out:
        out.write(HEADER)
        for code, rows in enumerate(glyphs):
            ch = cp437_char(code)
            hexes = ', '.join('0x%02X' % r for r in rows)
            out.write('    {{%s}},  // %d%s\n' % (hexes, code, comment_label(code, ch)))
        out.write(FOOTER)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--font', default=DEFAULT_FONT)
    ap.add_argument('--small-font', default=SMALL_FONT)
    ap.add_argument('--out', default=DEFAULT_OUT)
    ap.add_argument('--preview', action='store_true', help='print the glyphs, write nothing')
    args = ap.parse_args()
    font = Font(args.font)
    small = Font(args.small_font)
    glyphs = [glyph(font, small, code) for code in range(256)]
    if args.preview:
        preview(glyphs)
    else:
        write_cpp(glyphs, os.path.normpath(args.out))


if __name__ == '__main__':
    main()
