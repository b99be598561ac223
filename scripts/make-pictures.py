#!/usr/bin/python3
"""Draws the background pictures that ship in assets/: calm scenes of soft shapes over
gradients, at a desktop screen's size, written as PNG files. Run it again to remake them:
    scripts/make-pictures.py assets
"""
import math
import struct
import sys
import zlib
from pathlib import Path

WIDTH, HEIGHT = 1920, 1200


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def write_png(path, rows):
    """rows: one bytes object of WIDTH * 3 RGB bytes per line. Each line is stored with the
    'Sub' filter, which keeps smooth gradients small."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = bytearray()
    for row in rows:
        raw.append(1)
        raw += row[:3]
        raw += bytes((row[i] - row[i - 3]) & 0xFF for i in range(3, len(row)))
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


def dusk():
    """An evening sky over two rows of hills, with a low sun."""
    top, horizon = (40, 50, 110), (250, 170, 110)
    near, far = (60, 70, 90), (110, 100, 130)
    sun_x, sun_y, sun_r = WIDTH * 0.7, HEIGHT * 0.58, HEIGHT * 0.09
    far_line = [HEIGHT * 0.62 + HEIGHT * 0.05 * math.sin(x / 210.0) for x in range(WIDTH)]
    near_line = [HEIGHT * 0.74 + HEIGHT * 0.06 * math.sin(x / 330.0 + 1.3) for x in range(WIDTH)]
    for y in range(HEIGHT):
        sky = mix(top, horizon, y / (HEIGHT * 0.65))
        row = bytearray()
        dy2 = (y - sun_y) ** 2
        for x in range(WIDTH):
            if y > near_line[x]:
                pixel = mix(near, (30, 35, 50), (y - near_line[x]) / (HEIGHT * 0.3))
            elif y > far_line[x]:
                pixel = far
            elif (x - sun_x) ** 2 + dy2 < sun_r * sun_r:
                pixel = (255, 225, 160)
            else:
                pixel = sky
            row += bytes(pixel)
        yield bytes(row)


def kelp():
    """Green fronds swaying in sunlit water."""
    surface, deep = (120, 200, 210), (20, 70, 90)
    frond = (40, 110, 60)
    stems = [(x0, 0.004 + 0.002 * (i % 3), 18 + 6 * (i % 4)) for i, x0 in
             enumerate(range(90, WIDTH, 170))]
    for y in range(HEIGHT):
        water = mix(surface, deep, y / HEIGHT)
        row = bytearray(bytes(water) * WIDTH)
        depth = y / HEIGHT
        for x0, wave, half in stems:
            centre = x0 + 60 * math.sin(y * wave + x0) * (1 - depth)
            width = half * (0.4 + depth)
            colour = bytes(mix(frond, deep, 0.5 - 0.5 * depth))
            for x in range(max(0, int(centre - width)), min(WIDTH, int(centre + width))):
                row[3 * x:3 * x + 3] = colour
        yield bytes(row)


def dunes():
    """Layers of sand dunes under a pale sky."""
    sky_top, sky_low = (150, 190, 230), (235, 225, 210)
    layers = [(0.45, 140, 0.0, (230, 190, 130)), (0.58, 260, 1.7, (215, 160, 100)),
              (0.72, 380, 0.6, (190, 130, 80)), (0.86, 520, 2.4, (160, 100, 60))]
    lines = [[HEIGHT * (level + 0.05 * math.sin(x / scale + phase)) for x in range(WIDTH)]
             for level, scale, phase, _ in layers]
    for y in range(HEIGHT):
        sky = bytes(mix(sky_top, sky_low, y / (HEIGHT * 0.5)))
        colours = [bytes(mix(colour, (250, 235, 200), 0.15)) for *_, colour in layers]
        row = bytearray()
        for x in range(WIDTH):
            pixel = sky
            for line, colour in zip(lines, colours):
                if y > line[x]:
                    pixel = colour
            row += pixel
        yield bytes(row)


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "assets")
    folder.mkdir(parents=True, exist_ok=True)
    for name, scene in (("dusk.png", dusk), ("kelp.png", kelp), ("dunes.png", dunes)):
        write_png(folder / name, scene())
        print(folder / name, (folder / name).stat().st_size, "bytes")


if __name__ == "__main__":
    main()
