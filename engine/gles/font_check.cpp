/*
 * Walks a font held in memory and answers with the first reason it cannot be drawn, or an empty
 * string. The entry point finds the tables in the directory and requires those it finds to lie
 * inside the file; the later checks then measure only against a table's own length. The character
 * map, kerning and pair positioning are checked first, then the outlines, glyf before CFF. Each
 * check returns its reason as text, and a non-empty reason goes straight up to the caller. Nothing
 * is kept between calls, and the font's bytes are only read.
 */
#include "font_check.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The checks follow what the rasteriser (stb_truetype) reads, step by step: the same table
// chosen, the same fields read, the same way of walking the glyph data, so that whatever it will
// read lies inside the table it belongs to. A font the book ships passes untouched.

namespace gles {
namespace {

using u64 = uint64_t;

// Packs four characters in the file's big-endian order, so the result compares directly with
// u32(): "head" gives 0x68656164. The array of five holds the closing NUL, so a three-letter name
// needs its space, as in "CFF ". The uint8_t casts stop a negative char from spreading its sign
// over the other bytes.
constexpr uint32_t tag(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}

// Composite glyphs nest no deeper than this, and no glyph has more outline points than this.
constexpr int kMaxNesting = 16;
constexpr u64 kMaxPoints = 1u << 20;

// Big-endian reads at absolute file offsets. The read methods do no bounds check, so a caller must
// first have proved the range with has(), or with holds() on a table already known to lie in the
// file.
class Bytes {
public:
    Bytes(const unsigned char* d, size_t n) : d_(d), n_(n) {}
    // Comparing by subtraction means at + len is never formed and cannot wrap; the first test
    // keeps n_ - at from going below zero. With 100 bytes, at 90 and len 20, the test is 20 <= 10,
    // which fails.
    bool has(u64 at, u64 len) const { return at <= n_ && len <= n_ - at; }
    unsigned u8(u64 at) const { return d_[at]; }
    unsigned u16(u64 at) const { return unsigned(d_[at]) << 8 | d_[at + 1]; }
    uint32_t u32(u64 at) const { return uint32_t(u16(at)) << 16 | u16(at + 2); }

private:
    const unsigned char* d_;
    size_t n_;
};

// A table as a stretch of the file; `at` 0 is a table the font does not have (as the rasteriser
// takes it).
struct Table {
    u64 at = 0, len = 0;
    bool found() const { return at != 0; }
    // Here `from` counts from the table's start, while the Bytes reads take file offsets, so
    // callers add `at` when they read. It checks the table's length only, and so relies on
    // fontProblem having compared the table with the file.
    bool holds(u64 from, u64 count) const { return from <= len && count <= len - from; }
};

std::string glyphName(unsigned g) { return "glyph " + std::to_string(g); }

// --- the character map ---

std::string checkFormat4(const Bytes& b, const Table& cmap, u64 sub) {
    // The map's offset within its table, for holds(); `sub` itself is a file offset, for the
    // reads.
    const u64 rel = sub - cmap.at;
    if (!cmap.holds(rel, 14)) return "its character map is cut short";
    const u64 segs = b.u16(sub + 6) >> 1;
    if (segs == 0) return "its character map has no segments";
    // The 14-byte header and a 2-byte gap make 16, and each segment has four 2-byte values: end,
    // start, delta and range offset. Five segments need 16 + 40 = 56 bytes.
    if (!cmap.holds(rel, 16 + 8 * segs)) return "its character map's segments run past its table";
    // The binary search starts at the header's range shift and steps by halves of its search
    // range: its farthest step must stay on the segment list.
    const u64 range = b.u16(sub + 8) >> 1, selector = b.u16(sub + 10), shift = b.u16(sub + 12) >> 1;
    if (shift >= segs) return "its character map's search header does not fit its segments";
    // Signed, because a shift of 0 starts the search one place before the first segment.
    int64_t farthest = int64_t(shift) - 1;
    // Adds up each step as if it were taken. Five segments with range 4, selector 2 and shift 1
    // give 0 + 2 + 1 = 3, just the allowed 5 - 2. The bound of 64 keeps the shift count smaller
    // than the width of u64, since a wider shift is undefined.
    for (u64 k = 1; k <= selector && k < 64; ++k) farthest += int64_t(range >> k);
    if (farthest > int64_t(segs) - 2) return "its character map's search header does not fit its segments";
    const u64 ends = sub + 14, starts = sub + 16 + 2 * segs, ranges = sub + 16 + 6 * segs;
    for (u64 i = 0; i < segs; ++i) {
        const unsigned first = b.u16(starts + 2 * i), last = b.u16(ends + 2 * i);
        const unsigned offset = b.u16(ranges + 2 * i);
        // An offset of 0 means the glyph comes from the segment's delta, with no array to read,
        // and a segment whose first code is above its last matches no character.
        if (offset == 0 || first > last) continue;
        // The offset counts from the address of its own range entry, not from the start of the
        // map. For codes 65 to 90 with offset 20, the last glyph number lies 20 + 50 = 70 bytes
        // after that entry, and two more bytes must fit there.
        const u64 farthestGlyph = ranges + 2 * i + offset + 2 * u64(last - first);
        if (farthestGlyph + 2 > cmap.at + cmap.len) return "its character map points past its table";
    }
    return {};
}

std::string checkCmap(const Bytes& b, const Table& cmap) {
    if (!cmap.holds(0, 4)) return "its character map is cut short";
    const u64 count = b.u16(cmap.at + 2);
    if (!cmap.holds(4, 8 * count)) return "its character map's list runs past its table";
    // The last Unicode map in the list is the one used.
    bool found = false;
    u64 offset = 0;
    for (u64 i = 0; i < count; ++i) {
        const u64 rec = cmap.at + 4 + 8 * i;
        const unsigned platform = b.u16(rec), encoding = b.u16(rec + 2);
        // Platform 0 is Unicode; platform 3 is Windows, where encoding 1 covers the basic plane
        // and 10 the full range. There is no break, because a later match must replace an earlier
        // one.
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            found = true;
            offset = b.u32(rec + 4);
        }
    }
    if (!found) return "it has no Unicode character map";
    // Covers the format word and the length word after it, which format 0 reads. Each other format
    // proves its own longer header before reading further.
    if (!cmap.holds(offset, 4)) return "its character map lies outside its table";
    const u64 sub = cmap.at + offset;
    switch (b.u16(sub)) {
        case 0: {
            const u64 bytes = b.u16(sub + 2);
            // The length includes the 6-byte header, so 6 or less leaves no glyph entries to look
            // up.
            if (bytes > 6 && !cmap.holds(offset, bytes)) return "its character map runs past its table";
            return {};
        }
        case 6: {
            if (!cmap.holds(offset, 10)) return "its character map is cut short";
            if (!cmap.holds(offset, 10 + 2 * u64(b.u16(sub + 8)))) return "its character map runs past its table";
            return {};
        }
        case 4:
            return checkFormat4(b, cmap, sub);
        case 12:
        case 13: {
            if (!cmap.holds(offset, 16)) return "its character map is cut short";
            // Each group takes 12 bytes. The count is a full 32-bit number, so the product is
            // formed in 64 bits, where it cannot wrap round to a small size that would pass.
            if (!cmap.holds(offset, 16 + 12 * u64(b.u32(sub + 12)))) return "its character map runs past its table";
            return {};
        }
        default:
            return "its character map has a format that is not read";
    }
}

// --- TrueType outlines ---

struct Glyph {
    u64 at = 0, len = 0;
    u64 points = 0;  // outline points of a simple glyph
    // Glyph numbers as the font gives them, possibly beyond its last glyph; countPoints skips
    // those.
    std::vector<unsigned> parts;
    bool composite = false;
};

// A simple glyph: contour ends in order, then flags and coordinates, all inside the glyph.
std::string checkSimple(const Bytes& b, unsigned g, Glyph& glyph, unsigned contours) {
    const u64 at = glyph.at, len = glyph.len;
    // The 10-byte glyph header, the contour ends and the 2-byte instruction length, which is read
    // below before the next bounds check.
    if (10 + 2 * u64(contours) + 2 > len) return glyphName(g) + " is cut short";
    int64_t previous = -1;
    for (unsigned c = 0; c < contours; ++c) {
        const int64_t end = b.u16(at + 10 + 2 * c);
        // Starting from -1, this also gives every contour at least one point and makes the last
        // end the highest, so it can set the number of points.
        if (end <= previous) return glyphName(g) + " has its contours out of order";
        previous = end;
    }
    const u64 points = u64(previous) + 1;
    u64 pos = 10 + 2 * u64(contours);
    // Steps over the instruction length and the instructions themselves, to the first flag.
    pos += 2 + b.u16(at + pos);
    if (pos > len) return glyphName(g) + " is cut short";
    std::vector<uint8_t> flags(points);
    unsigned flag = 0, repeat = 0;
    for (u64 i = 0; i < points; ++i) {
        if (repeat == 0) {
            if (pos >= len) return glyphName(g) + " is cut short";
            flag = b.u8(at + pos++);
            // Bit 8 says the next byte is a repeat count, so one stored flag can stand for up to
            // 256 points. A count that runs beyond the last point is cut off by the loop.
            if (flag & 8) {
                if (pos >= len) return glyphName(g) + " is cut short";
                repeat = b.u8(at + pos++);
            }
        } else {
            --repeat;
        }
        flags[i] = uint8_t(flag);
    }
    // The flags give the size of the x coordinates: bit 2 means one byte, otherwise bit 16 means
    // the value is unchanged and takes none, and anything else takes two. The next line does the
    // same for y with bits 4 and 32. Only the total is needed, so no coordinate is read.
    for (uint8_t f : flags) pos += (f & 2) ? 1 : (f & 16) ? 0 : 2;
    for (uint8_t f : flags) pos += (f & 4) ? 1 : (f & 32) ? 0 : 2;
    if (pos > len) return glyphName(g) + " is cut short";
    // A contour that starts off the curve looks at the point after it: the last point cannot be one.
    const u64 lastStart = contours > 1 ? u64(b.u16(at + 10 + 2 * (contours - 2))) + 1 : 0;
    // Bit 1 marks a point on the curve. With contour ends 3 and 4 there are 5 points and the last
    // contour starts at point 4, so that point has no successor and must be on the curve.
    if (lastStart == points - 1 && !(flags[points - 1] & 1)) return glyphName(g) + " ends on a lone control point";
    // Two extra per contour leave room for the points that closing a contour can add: 4 points in
    // one contour count as 6.
    glyph.points = points + 2 * u64(contours);
    return {};
}

// A composite glyph: its parts, read as the rasteriser reads them, inside the glyph.
std::string checkComposite(const Bytes& b, unsigned g, Glyph& glyph) {
    glyph.composite = true;
    u64 pos = 10;
    for (bool more = true; more;) {
        // Each part starts with a flag word and a glyph number. The position grows by at least 4
        // each round and is checked here, so the loop ends even if the "more parts" bit is always
        // set.
        if (pos + 4 > glyph.len) return glyphName(g) + " is cut short";
        const unsigned flags = b.u16(glyph.at + pos);
        glyph.parts.push_back(b.u16(glyph.at + pos + 2));
        pos += 4;
        // Bit 2 marks the arguments as an offset, and bit 1 makes them two words instead of two
        // bytes. The scale that may follow is one, two or four 2-byte numbers.
        if (flags & 2) pos += (flags & 1) ? 4 : 2;
        if (flags & 8)
            pos += 2;
        else if (flags & 0x40)
            pos += 4;
        else if (flags & 0x80)
            pos += 8;
        if (pos > glyph.len) return glyphName(g) + " is cut short";
        more = flags & 0x20;
    }
    return {};
}

// Points of a glyph with its parts; a part that is the glyph itself, or nests too deep, is refused.
std::string countPoints(std::vector<Glyph>& glyphs, unsigned g, std::vector<uint8_t>& state, int depth,
                        std::vector<u64>& total) {
    // A glyph's state is 0 when untouched, 1 while its parts are being counted and 2 when its
    // total is final. Meeting a 1 again means the parts form a loop. Totals are kept, so a part
    // shared by many glyphs is counted once.
    if (state[g] == 2) return {};
    if (state[g] == 1) return glyphName(g) + " is made of itself";
    if (depth > kMaxNesting) return glyphName(g) + " nests its parts too deep";
    state[g] = 1;
    u64 sum = glyphs[g].points;
    for (unsigned part : glyphs[g].parts) {
        if (part >= glyphs.size()) continue;  // drawn as nothing
        if (auto why = countPoints(glyphs, part, state, depth + 1, total); !why.empty()) return why;
        sum += total[part];
        // Checked after every part, so the sum cannot grow far before it is refused. A part used
        // twice counts twice: two uses of a 12-point part add 24. A simple glyph has at most 65536
        // + 2 * 32767 points, so only composites can reach the limit.
        if (sum > kMaxPoints) return glyphName(g) + " has too many points";
    }
    total[g] = sum;
    state[g] = 2;
    return {};
}

std::string checkGlyf(const Bytes& b, const Table& loca, const Table& glyf, unsigned numGlyphs, unsigned locFormat) {
    const u64 entry = locFormat ? 4 : 2;
    // There is one location more than there are glyphs, because a glyph ends where the next one
    // starts. This is what allows location(g + 1) for the last glyph.
    if (!loca.holds(0, (u64(numGlyphs) + 1) * entry)) return "its glyph locations are cut short";
    auto location = [&](unsigned g) {
        // The short format stores half the offset, so a stored 50 means byte 100.
        return locFormat ? u64(b.u32(loca.at + 4 * u64(g))) : 2 * u64(b.u16(loca.at + 2 * u64(g)));
    };
    std::vector<Glyph> glyphs(numGlyphs);
    for (unsigned g = 0; g < numGlyphs; ++g) {
        const u64 from = location(g), to = location(g + 1);
        if (from > to || to > glyf.len) return glyphName(g) + " lies outside its table";
        Glyph& glyph = glyphs[g];
        glyph.at = glyf.at + from;
        glyph.len = to - from;
        if (glyph.len == 0) continue;  // an empty glyph, such as the space
        if (glyph.len < 10) return glyphName(g) + " is cut short";
        // The contour count is signed: above zero is a simple glyph, below zero a composite, and
        // zero has no outline to check.
        const auto contours = int16_t(b.u16(glyph.at));
        std::string why;
        if (contours > 0)
            why = checkSimple(b, g, glyph, unsigned(contours));
        else if (contours < 0)
            why = checkComposite(b, g, glyph);
        if (!why.empty()) return why;
    }
    // The parts are counted only after all glyphs have been read, since a composite may refer to a
    // glyph with a higher number.
    std::vector<uint8_t> state(numGlyphs, 0);
    std::vector<u64> total(numGlyphs, 0);
    for (unsigned g = 0; g < numGlyphs; ++g)
        if (glyphs[g].composite)
            if (auto why = countPoints(glyphs, g, state, 0, total); !why.empty()) return why;
    return {};
}

// --- CFF outlines ---

// Reads inside one table as the rasteriser's buffers do: past the end there are zeros.
struct Cursor {
    const Bytes& b;
    u64 base, end, pos;
    // Past the end it returns 0 without moving, so loops over a Cursor must test `pos` or stop on
    // a zero.
    unsigned get8() { return pos < end ? b.u8(base + pos++) : 0; }
    unsigned peek8() const { return pos < end ? b.u8(base + pos) : 0; }
    uint32_t get(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | get8();
        return v;
    }
};

// With a count of 0 the INDEX is just its 2-byte count and offSize stays 0.
struct Index {
    u64 start = 0, end = 0;  // in the table
    unsigned count = 0, offSize = 0;
};

// An INDEX at `pos` of the table, wholly inside it; false when it is not.
bool readIndex(const Bytes& b, const Table& t, u64 pos, Index& out) {
    if (!t.holds(pos, 2)) return false;
    out.start = pos;
    out.count = b.u16(t.at + pos);
    if (out.count == 0) {
        out.end = pos + 2;
        return true;
    }
    if (!t.holds(pos, 3)) return false;
    out.offSize = b.u8(t.at + pos + 2);
    if (out.offSize < 1 || out.offSize > 4) return false;
    // Offsets count from 1, relative to the byte before the data, and there is one more of them
    // than entries. An INDEX at 4 with 2 entries and 1-byte offsets has offsets at 7 to 9 and data
    // at 10; a last offset of 9 makes it end at 10 + 9 - 1 = 18.
    const u64 offsets = pos + 3, data = offsets + (u64(out.count) + 1) * out.offSize;
    if (data > t.len) return false;
    Cursor c{b, t.at, t.len, offsets + u64(out.count) * out.offSize};
    const u64 last = c.get(int(out.offSize));
    if (last < 1) return false;
    out.end = data + last - 1;
    return out.end <= t.len;
}

// Entry i of an INDEX as a stretch of the table (empty when its offsets do not fit the INDEX).
void indexEntry(const Bytes& b, const Table& t, const Index& idx, unsigned i, u64& from, u64& to) {
    Cursor c{b, t.at, idx.end, idx.start + 3 + u64(i) * idx.offSize};
    // Two neighbouring offsets, read in this order from one cursor: the entry's start and its end.
    // `i` must be below the count. Only the last offset was tested by readIndex, so this pair is
    // tested here.
    const u64 a = c.get(int(idx.offSize)), z = c.get(int(idx.offSize));
    const u64 data = idx.start + 3 + (u64(idx.count) + 1) * idx.offSize;
    from = to = 0;
    if (a < 1 || z < a || data + z - 1 > idx.end) return;
    from = data + a - 1;
    to = data + z - 1;
}

// A DICT operand as an integer; a real number reads as 0, as the rasteriser reads it.
uint32_t dictInt(Cursor& c) {
    const unsigned b0 = c.get8();
    // One-byte integers centre on 139, so byte 239 is 100 and byte 100 is -39. Negative values
    // wrap to large unsigned ones, which then fail the bounds checks when used as offsets.
    if (b0 >= 32 && b0 <= 246) return uint32_t(int(b0) - 139);
    if (b0 >= 247 && b0 <= 250) return uint32_t((int(b0) - 247) * 256 + int(c.get8()) + 108);
    if (b0 >= 251 && b0 <= 254) return uint32_t(-(int(b0) - 251) * 256 - int(c.get8()) - 108);
    if (b0 == 28) return c.get(2);
    if (b0 == 29) return c.get(4);
    return 0;
}

void skipOperand(Cursor& c) {
    // A real number is packed as half-bytes after the byte 30 and ends at the first half-byte of
    // 15, so its length is known only by walking it.
    if (c.peek8() == 30) {
        c.get8();
        while (c.pos < c.end) {
            const unsigned v = c.get8();
            if ((v & 0xF) == 0xF || (v >> 4) == 0xF) break;
        }
    } else {
        dictInt(c);
    }
}

// The first `n` integer operands of the first `op` in the DICT [from, to) of the table.
std::vector<uint32_t> dictGet(const Bytes& b, const Table& t, u64 from, u64 to, unsigned op, int n) {
    // An operator that is absent leaves zeros, and so does an empty DICT; callers take 0 as "not
    // given".
    std::vector<uint32_t> out(size_t(n), 0);
    Cursor c{b, t.at, to, from};
    // Operands come before their operator, so the stretch from `start` to `stop` is remembered and
    // decoded only if the operator matches. Bytes 239 and 17 give operator 17 the operand 100.
    // Reading the key always moves on by a byte, which ends the loop.
    while (c.pos < c.end) {
        const u64 start = c.pos;
        while (c.peek8() >= 28) skipOperand(c);
        const u64 stop = c.pos;
        unsigned key = c.get8();
        // Byte 12 introduces a two-byte operator; 0x100 keeps it apart from the one-byte ones, so
        // 12 36 becomes 0x100 | 36.
        if (key == 12) key = c.get8() | 0x100;
        if (key == op) {
            Cursor operands{b, t.at, stop, start};
            for (int i = 0; i < n && operands.pos < operands.end; ++i) out[size_t(i)] = dictInt(operands);
            return out;
        }
    }
    return out;
}

std::string checkCff(const Bytes& b, const Table& cff, unsigned numGlyphs) {
    if (!cff.holds(0, 4)) return "its CFF outlines are cut short";
    Index name, top, strings, globals;
    const u64 header = b.u8(cff.at + 2);
    // The four INDEXes follow one another, and each is found only through the end of the one
    // before, so the order of these calls matters.
    if (!readIndex(b, cff, header, name) || !readIndex(b, cff, name.end, top) || !readIndex(b, cff, top.end, strings) ||
        !readIndex(b, cff, strings.end, globals))
        return "its CFF outlines' tables run past their table";
    if (top.count < 1) return "its CFF outlines have no font";
    u64 from = 0, to = 0;
    indexEntry(b, cff, top, 0, from, to);
    if (dictGet(b, cff, from, to, 0x100 | 36, 1)[0] != 0) return "its CFF outlines are CID-keyed, which is not read";
    const uint32_t charType = dictGet(b, cff, from, to, 0x100 | 6, 1)[0];
    // 0 means the entry is absent, and the format's default is type 2.
    if (charType != 0 && charType != 2) return "its CFF outlines are not of type 2";
    const uint32_t charStrings = dictGet(b, cff, from, to, 17, 1)[0];
    Index glyphs;
    if (charStrings == 0 || !readIndex(b, cff, charStrings, glyphs)) return "its CFF glyphs lie outside their table";
    // Glyph numbers run up to the count in maxp, so each needs an entry here; extra entries do no
    // harm.
    if (glyphs.count < numGlyphs) return "its CFF outlines have fewer glyphs than the font says";
    const std::vector<uint32_t> priv = dictGet(b, cff, from, to, 18, 2);  // size, offset
    if (priv[0] != 0 && priv[1] != 0) {
        if (!cff.holds(priv[1], priv[0])) return "its CFF private settings lie outside their table";
        // The subroutines' offset counts from the start of the private settings, not of the table,
        // hence the sum below, formed in 64 bits.
        const uint32_t subrs = dictGet(b, cff, priv[1], u64(priv[1]) + priv[0], 19, 1)[0];
        Index local;
        if (subrs != 0 && !readIndex(b, cff, u64(priv[1]) + subrs, local))
            return "its CFF subroutines lie outside their table";
    }
    return {};
}

std::string checkKern(const Bytes& b, const Table& kern) {
    if (!kern.found()) return {};
    if (!kern.holds(0, 4)) return "its kerning is cut short";
    if (b.u16(kern.at + 2) < 1) return {};
    if (!kern.holds(0, 10)) return "its kerning is cut short";
    if (b.u16(kern.at + 8) != 1) return {};
    if (!kern.holds(0, 12)) return "its kerning is cut short";
    // The pairs start at byte 18 and take 6 bytes each, so 100 pairs need 618 bytes. Only the
    // first subtable is looked at, and only if its coverage word is exactly 1.
    if (!kern.holds(0, 18 + 6 * u64(b.u16(kern.at + 10)))) return "its kerning pairs run past their table";
    return {};
}

// --- pair positioning ---

// The largest index a coverage table gives a glyph; -1 when it gives none.
int64_t coverageReach(const Bytes& b, const Table& gpos, u64 cov, bool& fits) {
    // `fits` is separate from the result: -1 with `fits` true means there is nothing to look up,
    // while `fits` false means the table is cut short.
    fits = gpos.holds(cov, 2);
    if (!fits) return -1;
    const unsigned format = b.u16(gpos.at + cov);
    if (format != 1 && format != 2) return -1;
    fits = gpos.holds(cov, 4);
    if (!fits) return -1;
    const u64 count = b.u16(gpos.at + cov + 2);
    fits = gpos.holds(cov, 4 + (format == 1 ? 2 : 6) * count);
    if (!fits || count == 0) return -1;
    if (format == 1) return int64_t(count) - 1;
    int64_t reach = -1;
    for (u64 i = 0; i < count; ++i) {
        const u64 rec = gpos.at + cov + 4 + 6 * i;
        const unsigned first = b.u16(rec), last = b.u16(rec + 2);
        // A range gives its first glyph a starting index and counts up from there: glyphs 36 to 61
        // starting at 10 reach 35. Ranges may come in any order, so the maximum is kept.
        if (first <= last) reach = std::max(reach, int64_t(b.u16(rec + 4)) + int64_t(last - first));
    }
    return reach;
}

bool classDefFits(const Bytes& b, const Table& gpos, u64 def) {
    if (!gpos.holds(def, 2)) return false;
    switch (b.u16(gpos.at + def)) {
        case 1:
            return gpos.holds(def, 6) && gpos.holds(def, 6 + 2 * u64(b.u16(gpos.at + def + 4)));
        case 2:
            return gpos.holds(def, 4) && gpos.holds(def, 4 + 6 * u64(b.u16(gpos.at + def + 2)));
        default:
            // An unknown format has no array to measure.
            return true;
    }
}

// One pair adjustment subtable, read as kerning is read from it.
std::string checkPairs(const Bytes& b, const Table& gpos, u64 t) {
    const std::string bad = "its pair positioning points past its table";
    if (!gpos.holds(t, 4)) return bad;
    bool fits = false;
    const int64_t reach = coverageReach(b, gpos, t + b.u16(gpos.at + t + 2), fits);
    if (!fits) return bad;
    if (reach < 0) return {};
    const unsigned format = b.u16(gpos.at + t);
    if (format != 1 && format != 2) return {};
    if (!gpos.holds(t, 8)) return bad;
    // Only pairs that adjust the first glyph's advance and nothing else are read, so each value is
    // 2 bytes. The sizes below rest on this.
    if (b.u16(gpos.at + t + 4) != 4 || b.u16(gpos.at + t + 6) != 0) return {};
    if (format == 1) {
        if (!gpos.holds(t, 10)) return bad;
        const int64_t sets = b.u16(gpos.at + t + 8);
        // The set offset and pair count are checked for each index the coverage can give, even
        // beyond the stated number of sets; only the pair records, 4 bytes each, are limited to
        // real sets.
        for (int64_t i = 0; i <= reach; ++i) {
            if (!gpos.holds(t + 10 + 2 * u64(i), 2)) return bad;
            const u64 set = t + b.u16(gpos.at + t + 10 + 2 * u64(i));
            if (!gpos.holds(set, 2)) return bad;
            if (i < sets && !gpos.holds(set + 2, 4 * u64(b.u16(gpos.at + set)))) return bad;
        }
        return {};
    }
    if (!gpos.holds(t, 16)) return bad;
    if (!classDefFits(b, gpos, t + b.u16(gpos.at + t + 8)) || !classDefFits(b, gpos, t + b.u16(gpos.at + t + 10)))
        return bad;
    const u64 classes1 = b.u16(gpos.at + t + 12), classes2 = b.u16(gpos.at + t + 14);
    // One 2-byte value for each pair of classes: 10 by 20 classes need 400 bytes after the 16-byte
    // header.
    if (!gpos.holds(t + 16, 2 * classes1 * classes2)) return bad;
    return {};
}

std::string checkGpos(const Bytes& b, const Table& gpos) {
    if (!gpos.found()) return {};
    const std::string bad = "its pair positioning points past its table";
    if (!gpos.holds(0, 4)) return bad;
    if (b.u16(gpos.at) != 1 || b.u16(gpos.at + 2) != 0) return {};
    if (!gpos.holds(0, 10)) return bad;
    const u64 list = b.u16(gpos.at + 8);
    if (!gpos.holds(list, 2)) return bad;
    const u64 lookups = b.u16(gpos.at + list);
    if (!gpos.holds(list + 2, 2 * lookups)) return bad;
    for (u64 i = 0; i < lookups; ++i) {
        // Offsets are nested: a lookup counts from the lookup list, and a subtable from its
        // lookup.
        const u64 lookup = list + b.u16(gpos.at + list + 2 + 2 * i);
        if (!gpos.holds(lookup, 6)) return bad;
        if (b.u16(gpos.at + lookup) != 2) continue;
        const u64 subtables = b.u16(gpos.at + lookup + 4);
        if (!gpos.holds(lookup + 6, 2 * subtables)) return bad;
        for (u64 k = 0; k < subtables; ++k)
            if (auto why = checkPairs(b, gpos, lookup + b.u16(gpos.at + lookup + 6 + 2 * k)); !why.empty()) return why;
    }
    return {};
}

}  // namespace

std::string fontProblem(const unsigned char* data, size_t size) {
    const Bytes b(data, size);
    if (!data || !b.has(0, 12)) return "it is too short to be a font";
    u64 start = 0;
    const uint32_t kind = b.u32(0);
    if (kind == tag("ttcf")) {
        if (!b.has(0, 16)) return "it is too short to be a font";
        const uint32_t version = b.u32(4);
        // The number of faces is compared as signed, so a count with its top bit set is refused
        // along with 0.
        if ((version != 0x10000 && version != 0x20000) || int32_t(b.u32(8)) < 1)
            return "it is not a font collection that can be read";
        start = b.u32(12);
        if (!b.has(start, 12)) return "its first face lies outside the file";
    } else if (kind != 0x10000 && kind != tag("true") && kind != tag("OTTO") && kind != tag("typ1")) {
        return "it is not a TrueType or OpenType font";
    }
    const u64 count = b.u16(start + 4);
    if (!b.has(start + 12, 16 * count)) return "its table directory runs past the end of the file";

    // The first entry of a name is the table, as the rasteriser looks tables up.
    std::string problem;
    // Reports through `problem`, which keeps the first failure only, so the lookups below can all
    // run before it is tested. No table may be read until that test has passed.
    auto table = [&](const char(&name)[5]) {
        for (u64 i = 0; i < count; ++i) {
            const u64 rec = start + 12 + 16 * i;
            if (b.u32(rec) != tag(name)) continue;
            Table t{b.u32(rec + 8), b.u32(rec + 12)};
            if (t.found() && !b.has(t.at, t.len) && problem.empty())
                problem = std::string("its ") + name + " table lies outside the file";
            return t;
        }
        return Table{};
    };
    const Table head = table("head"), maxp = table("maxp"), hhea = table("hhea"), hmtx = table("hmtx");
    const Table cmap = table("cmap"), loca = table("loca"), glyf = table("glyf"), cff = table("CFF ");
    const Table kern = table("kern"), gpos = table("GPOS");
    if (!problem.empty()) return problem;
    if (!head.found() || !maxp.found() || !hhea.found() || !hmtx.found() || !cmap.found())
        return "it lacks a table every font has";

    if (!head.holds(0, 54)) return "its head table is cut short";
    const unsigned unitsPerEm = b.u16(head.at + 18), locFormat = b.u16(head.at + 50);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return "its em size is not one a font has";
    if (!maxp.holds(0, 6)) return "its maxp table is cut short";
    const unsigned numGlyphs = b.u16(maxp.at + 4);
    if (numGlyphs == 0) return "it has no glyphs";
    if (!hhea.holds(0, 36)) return "its hhea table is cut short";
    const unsigned metrics = b.u16(hhea.at + 34);
    if (metrics == 0) return "it has no glyph widths";
    // The first `metrics` glyphs have a width and a bearing, 4 bytes; the rest share the last
    // width and have a bearing only, 2 bytes. 100 glyphs with 10 metrics need 40 + 180 = 220
    // bytes.
    const u64 widths = metrics >= numGlyphs ? 4 * u64(numGlyphs) : 4 * u64(metrics) + 2 * u64(numGlyphs - metrics);
    if (!hmtx.holds(0, widths)) return "its glyph widths are cut short";
    if (auto why = checkCmap(b, cmap); !why.empty()) return why;
    if (auto why = checkKern(b, kern); !why.empty()) return why;
    if (auto why = checkGpos(b, gpos); !why.empty()) return why;
    if (glyf.found()) {
        if (!loca.found()) return "it has glyphs but no glyph locations";
        if (locFormat > 1) return "its glyph locations have a format that is not read";
        return checkGlyf(b, loca, glyf, numGlyphs, locFormat);
    }
    if (cff.found()) return checkCff(b, cff, numGlyphs);
    return "it has no outlines";
}

}  // namespace gles
