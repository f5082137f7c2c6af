"""A small reader for X11 PCF bitmap fonts (the compiled form of BDF).

Only what the font generator needs: the glyph bitmaps, their metrics, the
font's ascent and descent, and the code-point to glyph map. The layout follows
the PCF description in the X.Org font library (pcfread.c): a table of contents,
then tables whose own format word gives byte order, bit order and row padding.
"""
import gzip
import struct

PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8

PCF_COMPRESSED_METRICS = 0x100
PCF_BYTE_MASK = 1 << 2  # integers most significant byte first
PCF_BIT_MASK = 1 << 3   # bitmap bytes most significant bit first


def normalised_row(raw, fmt, unit):
    """One bitmap row as bytes in reading order, most significant bit leftmost.

    As the X server does: bits are reversed when the font stores them least
    significant first, then bytes are swapped within each scan unit when the
    font's byte order differs from its bit order.
    """
    row = bytearray(raw)
    msb_bits = bool(fmt & PCF_BIT_MASK)
    msb_bytes = bool(fmt & PCF_BYTE_MASK)
    if not msb_bits:
        row = bytearray(int('{:08b}'.format(b)[::-1], 2) for b in row)
    if msb_bytes != msb_bits and unit > 1:
        for i in range(0, len(row) - unit + 1, unit):
            row[i:i + unit] = row[i:i + unit][::-1]
    return row


class Glyph:
    """One glyph: rows of pixels (lists of 0/1) placed by its metrics."""

    def __init__(self, left, right, width, ascent, descent, rows):
        self.left = left          # left side bearing
        self.right = right        # right side bearing
        self.width = width        # advance
        self.ascent = ascent      # rows above the baseline
        self.descent = descent    # rows below it
        self.rows = rows

    def pixel(self, x, y):
        """Pixel at x from the glyph's origin, y from the baseline (up positive)."""
        col = x - self.left
        row = self.ascent - 1 - y
        if 0 <= row < len(self.rows) and 0 <= col < len(self.rows[row]):
            return self.rows[row][col]
        return 0


class Font:
    def __init__(self, path):
        opener = gzip.open if path.endswith('.gz') else open
        with opener(path, 'rb') as f:
            self.data = f.read()
        if self.data[:4] != b'\x01fcp':
            raise ValueError(path + ': not a PCF font')
        count, = struct.unpack_from('<I', self.data, 4)
        self.toc = {}
        for i in range(count):
            kind, fmt, size, offset = struct.unpack_from('<IIII', self.data, 8 + 16 * i)
            self.toc[kind] = (fmt, size, offset)
        self._read_accelerators()
        metrics = self._read_metrics()
        bitmaps = self._read_bitmaps(metrics)
        self.glyphs = [Glyph(*m, rows) for m, rows in zip(metrics, bitmaps)]
        self.encoding = self._read_encodings()

    # --- table helpers -------------------------------------------------
    def _table(self, kind):
        fmt, _, offset = self.toc[kind]
        stored, = struct.unpack_from('<I', self.data, offset)
        if stored != fmt:
            raise ValueError('table format mismatch')
        order = '>' if fmt & PCF_BYTE_MASK else '<'
        return fmt, order, offset + 4

    def _read_accelerators(self):
        kind = PCF_BDF_ACCELERATORS if PCF_BDF_ACCELERATORS in self.toc else PCF_ACCELERATORS
        _, order, pos = self._table(kind)
        # eight flag bytes, then font ascent and descent
        self.ascent, self.descent = struct.unpack_from(order + 'ii', self.data, pos + 8)

    def _read_metrics(self):
        fmt, order, pos = self._table(PCF_METRICS)
        metrics = []
        if fmt & PCF_COMPRESSED_METRICS:
            count, = struct.unpack_from(order + 'H', self.data, pos)
            pos += 2
            for _ in range(count):
                vals = [b - 0x80 for b in self.data[pos:pos + 5]]
                metrics.append(tuple(vals))
                pos += 5
        else:
            count, = struct.unpack_from(order + 'I', self.data, pos)
            pos += 4
            for _ in range(count):
                vals = struct.unpack_from(order + 'hhhhhH', self.data, pos)
                metrics.append(tuple(vals[:5]))
                pos += 12
        return metrics

    def _read_bitmaps(self, metrics):
        fmt, order, pos = self._table(PCF_BITMAPS)
        count, = struct.unpack_from(order + 'I', self.data, pos)
        pos += 4
        offsets = struct.unpack_from(order + '%dI' % count, self.data, pos)
        pos += 4 * count + 16  # the four bitmap sizes
        pad = 1 << (fmt & 3)
        unit = 1 << ((fmt >> 4) & 3)
        bitmaps = []
        for (left, right, _, ascent, descent), off in zip(metrics, offsets):
            width = right - left
            height = ascent + descent
            stride = ((width + 7) // 8 + pad - 1) // pad * pad
            rows = []
            for r in range(height):
                start = pos + off + r * stride
                row_bytes = normalised_row(self.data[start:start + stride], fmt, unit)
                rows.append([(row_bytes[c // 8] >> (7 - c % 8)) & 1 for c in range(width)])
            bitmaps.append(rows)
        return bitmaps

    def _read_encodings(self):
        _, order, pos = self._table(PCF_BDF_ENCODINGS)
        min2, max2, min1, max1, _default = struct.unpack_from(order + 'hhhhh', self.data, pos)
        pos += 10
        per_row = max2 - min2 + 1
        total = per_row * (max1 - min1 + 1)
        indices = struct.unpack_from(order + '%dH' % total, self.data, pos)
        encoding = {}
        for i, glyph in enumerate(indices):
            if glyph == 0xFFFF:
                continue
            byte1 = min1 + i // per_row
            byte2 = min2 + i % per_row
            encoding[(byte1 << 8) | byte2] = glyph
        return encoding

    def glyph(self, codepoint):
        index = self.encoding.get(codepoint)
        return None if index is None else self.glyphs[index]
