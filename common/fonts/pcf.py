"""Reads X11 PCF bitmap fonts (as shipped by Debian's xfonts-base)."""

import gzip
import struct

PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8
PCF_PROPERTIES = 1 << 0

PCF_COMPRESSED_METRICS = 0x100
PCF_BYTE_MASK = 1 << 2  # most significant byte first
PCF_BIT_MASK = 1 << 3   # most significant bit first


class Glyph:
    def __init__(self, lsb, rsb, width, ascent, descent):
        self.lsb, self.rsb, self.width = lsb, rsb, width
        self.ascent, self.descent = ascent, descent
        self.rows = []  # each row an int, bit (cols - 1 - x) for column x

    @property
    def cols(self):
        return self.rsb - self.lsb


class PcfFont:
    def __init__(self, path):
        opener = gzip.open if path.endswith(".gz") else open
        with opener(path, "rb") as f:
            self.data = f.read()
        if self.data[:4] != b"\x01fcp":
            raise ValueError("%s: not a PCF font" % path)
        count = struct.unpack_from("<i", self.data, 4)[0]
        self.tables = {}
        for i in range(count):
            t, fmt, size, off = struct.unpack_from("<iiii", self.data, 8 + 16 * i)
            self.tables[t] = (fmt, size, off)
        self.properties = self._read_properties()
        self.glyphs = self._read_metrics()
        self._read_bitmaps()
        self.encoding = self._read_encodings()
        self.ascent, self.descent = self._read_accelerators()

    def _table(self, kind):
        if kind not in self.tables:
            raise ValueError("PCF table %d missing" % kind)
        fmt, size, off = self.tables[kind]
        table_fmt = struct.unpack_from("<i", self.data, off)[0]
        order = ">" if table_fmt & PCF_BYTE_MASK else "<"
        return table_fmt, order, off + 4

    def _read_properties(self):
        fmt, o, p = self._table(PCF_PROPERTIES)
        n = struct.unpack_from(o + "i", self.data, p)[0]
        p += 4
        props = []
        for _ in range(n):
            name, is_string, value = struct.unpack_from(o + "ibi", self.data, p)
            props.append((name, is_string, value))
            p += 9
        if n & 3:
            p += 4 - (n & 3)
        p += 4  # string size
        strings = p
        out = {}
        for name, is_string, value in props:
            key = self.data[strings + name:self.data.index(b"\0", strings + name)].decode("latin-1")
            if is_string:
                out[key] = self.data[strings + value:self.data.index(b"\0", strings + value)].decode(
                    "latin-1")
            else:
                out[key] = value
        return out

    def _read_metrics(self):
        fmt, o, p = self._table(PCF_METRICS)
        glyphs = []
        if fmt & PCF_COMPRESSED_METRICS:
            n = struct.unpack_from(o + "h", self.data, p)[0]
            p += 2
            for i in range(n):
                v = [b - 0x80 for b in self.data[p + 5 * i:p + 5 * i + 5]]
                glyphs.append(Glyph(*v))
        else:
            n = struct.unpack_from(o + "i", self.data, p)[0]
            p += 4
            for i in range(n):
                v = struct.unpack_from(o + "hhhhhH", self.data, p + 12 * i)
                glyphs.append(Glyph(*v[:5]))
        return glyphs

    def _read_bitmaps(self):
        fmt, o, p = self._table(PCF_BITMAPS)
        n = struct.unpack_from(o + "i", self.data, p)[0]
        offsets = struct.unpack_from(o + "%di" % n, self.data, p + 4)
        data = p + 4 + 4 * n + 16
        pad = 1 << (fmt & 3)
        unit = 1 << ((fmt >> 4) & 3)
        msbit = bool(fmt & PCF_BIT_MASK)
        msbyte = bool(fmt & PCF_BYTE_MASK)
        for g, off in zip(self.glyphs, offsets):
            stride = ((g.cols + 7) // 8 + pad - 1) // pad * pad
            for y in range(g.ascent + g.descent):
                raw = bytearray(self.data[data + off + y * stride:data + off + (y + 1) * stride])
                if not msbit:
                    raw = bytearray(int("{:08b}".format(b)[::-1], 2) for b in raw)
                if msbyte != msbit and unit > 1:
                    for i in range(0, len(raw), unit):
                        raw[i:i + unit] = raw[i:i + unit][::-1]
                bits = int.from_bytes(raw, "big") >> (stride * 8 - g.cols) if g.cols > 0 else 0
                g.rows.append(bits)

    def _read_encodings(self):
        fmt, o, p = self._table(PCF_BDF_ENCODINGS)
        min2, max2, min1, max1, default = struct.unpack_from(o + "hhhhh", self.data, p)
        per_row = max2 - min2 + 1
        n = per_row * (max1 - min1 + 1)
        indices = struct.unpack_from(o + "%dH" % n, self.data, p + 10)
        out = {}
        for i, index in enumerate(indices):
            if index != 0xFFFF:
                out[((min1 + i // per_row) << 8) | (min2 + i % per_row)] = index
        return out

    def _read_accelerators(self):
        kind = PCF_BDF_ACCELERATORS if PCF_BDF_ACCELERATORS in self.tables else PCF_ACCELERATORS
        fmt, o, p = self._table(kind)
        return struct.unpack_from(o + "ii", self.data, p + 8)

    def glyph_for(self, code):
        index = self.encoding.get(code)
        return None if index is None else self.glyphs[index]
