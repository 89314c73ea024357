"""The page's icons: a picture of the pack fitted into a square on the theme colour, as PNG.

Reads 8-bit RGB or RGBA pictures without interlace (what the placeholder generator writes); any
other picture gives None, and the icon is then the plain square with a round face on it.
"""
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


def icon(picture, side, theme):
    bg = tuple(int(theme[i:i + 2], 16) for i in (1, 3, 5))
    rows = [bytearray(bytes(bg) + b"\xff") * side for _ in range(side)]
    # The picture fills 80 % of the square, so a round mask on a phone's home screen keeps it.
    inner = side * 0.8
    if picture:
        w, h, src = picture
        scale = inner / max(w, h)
        dw, dh = max(1, int(w * scale)), max(1, int(h * scale))
        x0, y0 = (side - dw) // 2, (side - dh) // 2
        for y in range(dh):
            line = src[min(h - 1, int(y / scale))]
            out = rows[y0 + y]
            for x in range(dw):
                sx = min(w - 1, int(x / scale)) * 4
                a = line[sx + 3]
                if a == 0:
                    continue
                o = (x0 + x) * 4
                for c in range(3):
                    out[o + c] = (line[sx + c] * a + out[o + c] * (255 - a)) // 255
    else:
        r, cx = inner / 2, side / 2
        for y in range(side):
            for x in range(side):
                if (x - cx) ** 2 + (y - cx) ** 2 <= r * r:
                    rows[y][x * 4:x * 4 + 3] = b"\xe8\xb8\x3a"
    return write(side, rows)
