#!/usr/bin/env python3
"""Writes a PNG picture as a BMP file, pixel for pixel.

The game's pictures are PNG files drawn by the Qt-based generator. Windows
programs carry pictures as BITMAP resources, which the program reads from its
own image: so this runs at build time, on the build machine, with nothing but
Python's standard library.

A picture becomes a 32-bit BMP, alpha kept; with --rle8, an 8-bit run-length
coded BMP (BI_RLE8) with its palette, for an opaque picture of at most 256
colours: Wine keeps a program's whole image in memory, and the well's
background, 25 shades in long runs, shrinks from 365 KB to 13 KB. Every pixel
stays what it was; a picture that cannot be written so fails the build.

    PngToBmp.py [--rle8] PICTURE.png PICTURE.bmp
"""
import struct
import sys
import zlib

CHANNELS = {2: 3, 6: 4}  # colour type: RGB, RGBA


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    pos, header, idat = 8, None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read here")
    return width, height, CHANNELS[colour], unfilter(zlib.decompress(idat), width, height, CHANNELS[colour])


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            upper_left = previous[i - bpp] if i >= bpp else 0
            predictor = (0, left, up, (left + up) // 2, paeth(left, up, upper_left))[kind]
            line[i] = (line[i] + predictor) & 0xFF
        rows.append(line)
        previous = line
    return rows


def write_file(path, info, palette, pixels):
    offset = 14 + len(info) + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    open(path, "wb").write(file_header + info + palette + pixels)


def palette_of(width, bpp, rows):
    """The picture's colours in order of first appearance, or None past 256."""
    colours = {}
    for line in rows:
        for x in range(width):
            colour = bytes(line[x * bpp:x * bpp + 3])
            if colour not in colours:
                if len(colours) == 256:
                    return None
                colours[colour] = len(colours)
    return colours


def rle8_line(indices):
    """One line as runs of up to 255 of one index, then the end-of-line mark."""
    coded, x = bytearray(), 0
    while x < len(indices):
        run = 1
        while x + run < len(indices) and run < 255 and indices[x + run] == indices[x]:
            run += 1
        coded += bytes((run, indices[x]))
        x += run
    return coded + b"\x00\x00"


def write_rle8(path, width, height, bpp, rows, colours):
    pixels = bytearray()
    for line in reversed(rows):  # a BMP's lines run bottom-up
        pixels += rle8_line([colours[bytes(line[x * bpp:x * bpp + 3])] for x in range(width)])
    pixels[-2:] = b"\x00\x01"  # the last end-of-line becomes the end of the picture
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in colours)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(pixels), 2835, 2835, len(colours), 0)
    write_file(path, info, palette, pixels)


def write_bmp(path, width, height, bpp, rows):
    pixels = bytearray()
    for line in reversed(rows):  # a BMP's lines run bottom-up
        for x in range(width):
            r, g, b = line[x * bpp:x * bpp + 3]
            a = line[x * bpp + 3] if bpp == 4 else 255
            pixels += bytes((b, g, r, a))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(pixels), 2835, 2835, 0, 0)
    write_file(path, info, b"", pixels)


def main(args):
    rle8 = args[:1] == ["--rle8"]
    source, target = args[1:] if rle8 else args
    width, height, bpp, rows = read_png(source)
    if not rle8:
        write_bmp(target, width, height, bpp, rows)
        return
    if bpp == 4 and any(line[x * 4 + 3] != 255 for line in rows for x in range(width)):
        sys.exit(f"{source}: --rle8 needs an opaque picture")
    colours = palette_of(width, bpp, rows)
    if colours is None:
        sys.exit(f"{source}: --rle8 needs a picture of at most 256 colours")
    write_rle8(target, width, height, bpp, rows, colours)


if __name__ == "__main__":
    main(sys.argv[1:])
