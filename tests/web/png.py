"""Reads 8-bit PNG files (grey, RGB, RGBA, non-interlaced) into rows of RGB, with the standard
library alone, and shrinks them to coarse grids for looks-alike checks."""
import math
import struct
import zlib


def decode(data):
    """(width, height, rows): rows[y] is a bytes object of width * 3 RGB values."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, [], None
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0 and colour in (0, 2, 6), (depth, colour, interlace)
            channels = {0: 1, 2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        base = y * (stride + 1)
        kind, line = raw[base], bytearray(raw[base + 1:base + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                upleft = previous[i - channels] if i >= channels else 0
                p = left + up - upleft
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upleft)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else upleft)) & 255
        previous = line
        if channels == 3:
            rows.append(bytes(line))
        else:
            rgb = bytearray(width * 3)
            for x in range(width):
                px = line[x * channels:(x + 1) * channels]
                rgb[x * 3:x * 3 + 3] = px[:3] if channels == 4 else bytes([px[0]] * 3)
            rows.append(bytes(rgb))
    return width, height, rows


def grid(image, columns, rows_count, box=None):
    """Mean RGB of each cell of a columns x rows grid over box = (x0, y0, x1, y1) of the image."""
    width, height, rows = image
    x0, y0, x1, y1 = box or (0, 0, width, height)
    cells = []
    for gy in range(rows_count):
        for gx in range(columns):
            cx0 = x0 + (x1 - x0) * gx // columns
            cx1 = x0 + (x1 - x0) * (gx + 1) // columns
            cy0 = y0 + (y1 - y0) * gy // rows_count
            cy1 = y0 + (y1 - y0) * (gy + 1) // rows_count
            total, count = [0, 0, 0], 0
            for y in range(cy0, cy1, 2):
                row = rows[y]
                for x in range(cx0, cx1, 2):
                    total[0] += row[3 * x]
                    total[1] += row[3 * x + 1]
                    total[2] += row[3 * x + 2]
                    count += 1
            cells.append(tuple(t / max(count, 1) for t in total))
    return cells


def difference(a, b):
    """Mean absolute channel difference of two grids, 0 to 255."""
    return sum(abs(p - q) for ca, cb in zip(a, b) for p, q in zip(ca, cb)) / (3 * len(a))


def thorn_angle(image):
    """Where the thorns sit around the board, in degrees clockwise from screen right (or None):
    the angle of the thorns' steel-blue pixels' centre around the centre of the board's purple
    walls, counting only those out near the walls (the tutorial hand at the centre is grey too)."""
    width, height, rows = image
    walls, greys = [], []
    for y in range(0, height, 2):
        row = rows[y]
        for x in range(0, width, 2):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            if b > r + 60 and b > g + 80:
                walls.append((x, y))
            elif abs(r - 181) + abs(g - 191) + abs(b - 207) < 30:
                greys.append((x, y))
    if len(walls) < 50:
        return None
    cx = sum(p[0] for p in walls) / len(walls)
    cy = sum(p[1] for p in walls) / len(walls)
    reach = sum(math.hypot(x - cx, y - cy) for x, y in walls) / len(walls)
    near = [(x, y) for x, y in greys if 0.55 * reach < math.hypot(x - cx, y - cy) < 1.05 * reach]
    if len(near) < 10:
        return None
    tx = sum(p[0] for p in near) / len(near) - cx
    ty = sum(p[1] for p in near) / len(near) - cy
    return math.degrees(math.atan2(ty, tx))
