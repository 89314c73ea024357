"""The page's icons, drawn from shapes, and a small PNG reader and writer.

The icon is an open book on a golden sun, on the theme colour; every edge is smoothed by how much
of the pixel the shape covers, so it is sharp at any size. Drawn for a maskable icon, everything
stands inside the middle circle a launcher's mask always keeps.

The reader takes 8-bit RGB or RGBA pictures without interlace (what the placeholder generator and
a browser's screenshots give); any other picture gives None.
"""
import math
import struct
import zlib


def read(data):
    """(width, height, rows of RGBA bytes) or None."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, idat, head = 8, b"", None
    while pos + 8 <= len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if not head:
        return None
    width, height, depth, colour, _, _, interlace = head
    if depth != 8 or colour not in (2, 6) or interlace:
        return None
    channels = 3 if colour == 2 else 4
    try:
        raw = zlib.decompress(idat)
    except zlib.error:
        return None
    stride = width * channels
    if len(raw) < height * (stride + 1):
        return None
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                c = prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if channels == 3:
            line = bytearray(b for px in range(width) for b in (*line[px * 3:px * 3 + 3], 255))
        rows.append(bytes(line))
    return width, height, rows


def write(side, pixels):
    """A side x side RGBA PNG of `pixels` (rows of bytes)."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(r) for r in pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def _hex(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def _circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def _polygon(points):
    """A convex polygon, its corners in turn (either way round): the distance outside its edges."""
    edges = []
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        nx, ny = (y1 - y0, x0 - x1) if area > 0 else (y0 - y1, x1 - x0)
        n = math.hypot(nx, ny)
        edges.append((nx / n, ny / n, (nx * x0 + ny * y0) / n))
    return lambda x, y: max(nx * x + ny * y - c for nx, ny, c in edges)


def _stroke(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def distance(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) - width / 2
    return distance


def _shapes(theme):
    """The drawing on a square of side 1, (y down), back to front: (distance function, colour)."""
    page, shade, ink, sun = (255, 255, 255), (241, 250, 238), (69, 123, 157), (232, 184, 58)
    left = [(0.5, 0.39), (0.22, 0.34), (0.22, 0.65), (0.5, 0.70)]
    right = [(1 - x, y) for x, y in left]
    out = [(_circle(0.5, 0.5, 0.36), sun), (_polygon(left), page), (_polygon(right), shade),
           (_stroke(0.5, 0.39, 0.5, 0.70, 0.014), _hex(theme))]
    for i in range(3):
        y = 0.44 + 0.07 * i
        out.append((_stroke(0.27, y, 0.45, y + 0.03, 0.02), ink))
        out.append((_stroke(0.55, y + 0.03, 0.73, y, 0.02), ink))
    # A small star above the book.
    star = []
    for k in range(10):
        r = 0.065 if k % 2 == 0 else 0.028
        a = -math.pi / 2 + k * math.pi / 5
        star.append((0.5 + r * math.cos(a), 0.235 + r * math.sin(a)))
    # The star as five kites: an inner corner, a point, the next inner corner and the middle.
    kites = [_polygon([star[k - 1], star[k], star[(k + 1) % 10], (0.5, 0.235)]) for k in range(0, 10, 2)]
    # A hair wider than the kites, so no seam shows where two meet.
    out.append((lambda x, y: min(kite(x, y) for kite in kites) - 0.003, page))
    return out


def icon(side, theme, safe=1.0):
    """A side x side PNG of the book's icon on `theme`; `safe` < 1 draws it that much smaller about
    the middle (0.8 keeps it inside a maskable icon's safe circle)."""
    bg = _hex(theme)
    shapes = _shapes(theme)
    pixel = 1.0 / side
    rows = []
    for py in range(side):
        row = bytearray()
        for px in range(side):
            # The point in the drawing's own square, scaled about the middle.
            x = 0.5 + ((px + 0.5) * pixel - 0.5) / safe
            y = 0.5 + ((py + 0.5) * pixel - 0.5) / safe
            r, g, b = bg
            for distance, colour in shapes:
                d = distance(x, y) * safe / pixel
                if d >= 0.5:
                    continue
                cover = 1.0 if d <= -0.5 else 0.5 - d
                r += (colour[0] - r) * cover
                g += (colour[1] - g) * cover
                b += (colour[2] - b) * cover
            row += bytes((int(r + 0.5), int(g + 0.5), int(b + 0.5), 255))
        rows.append(row)
    return write(side, rows)
