#!/usr/bin/env python3
"""Decodes a PNG file far enough to prove it whole: chunk CRCs, the IDAT stream inflated
to exactly the size its header promises. Exit 0 when it does, 1 with a reason otherwise."""
import struct, sys, zlib

def check(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        return 'no PNG signature'
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack('>I', data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            return 'bad CRC in ' + kind.decode('latin-1')
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
        pos += 12 + length
    if not header:
        return 'no IHDR'
    width, height, depth, colour = header[:4]
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    row = 1 + (width * channels * depth + 7) // 8
    if len(zlib.decompress(idat)) != row * height:
        return 'image data of the wrong size'
    return None

reason = check(sys.argv[1])
if reason:
    print(reason)
    sys.exit(1)
