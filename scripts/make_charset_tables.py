#!/usr/bin/env python3
"""Writes charset/charset_tables.inc: the CP932 and EUC-JP-MS tables of this machine's glibc
iconv, so that every build of the program converts these charsets alike.

Each charset is read byte sequence by byte sequence (every single byte, every pair after a
lead byte, every triple after EUC-JP-MS's 0x8F) into runs of consecutive byte codes and the
code points they decode to. Encoding into CP932 is stored as what differs from "the first
byte code in order that decodes to the code point": the one-way mappings, glibc's choices among
duplicates, and the code points it drops without error (the tag characters).

    python3 scripts/make_charset_tables.py > charset/charset_tables.inc

tests/charset/table_charsets_test.cpp checks the tables against iconv in both directions.
"""
import ctypes
import ctypes.util
import platform
import sys

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_void_p),
                       ctypes.POINTER(ctypes.c_size_t), ctypes.POINTER(ctypes.c_void_p),
                       ctypes.POINTER(ctypes.c_size_t)]
FAILED = ctypes.c_size_t(-1).value


class Iconv:
    def __init__(self, to, frm):
        self.cd = libc.iconv_open(to.encode(), frm.encode())
        if self.cd == FAILED or self.cd is None:
            sys.exit(f"iconv cannot convert {frm} to {to}")
        self.out = ctypes.create_string_buffer(64)

    def __call__(self, data):
        """The converted bytes, or None when iconv refuses them or counts a substitute."""
        libc.iconv(self.cd, None, None, None, None)
        src = ctypes.create_string_buffer(data, len(data))
        in_ptr = ctypes.c_void_p(ctypes.addressof(src))
        in_left = ctypes.c_size_t(len(data))
        out_ptr = ctypes.c_void_p(ctypes.addressof(self.out))
        out_left = ctypes.c_size_t(len(self.out))
        done = libc.iconv(self.cd, ctypes.byref(in_ptr), ctypes.byref(in_left),
                          ctypes.byref(out_ptr), ctypes.byref(out_left))
        if done == FAILED:
            return None
        flushed = libc.iconv(self.cd, None, None, ctypes.byref(out_ptr), ctypes.byref(out_left))
        if flushed == FAILED:
            return None
        if done != 0 or flushed != 0:
            sys.exit(f"iconv counted a substitute for {data.hex()}: the tables cannot say so")
        return self.out.raw[:len(self.out) - out_left.value]


def code_point(utf32):
    return int.from_bytes(utf32, "big") if len(utf32) == 4 else None


def decodings(charset, sequences):
    """{byte code: code point} for each sequence that decodes to one character."""
    decode = Iconv("UTF-32BE", charset)
    table = {}
    for sequence in sequences:
        point = code_point(decode(sequence) or b"")
        if point is not None:
            table[int.from_bytes(sequence, "big")] = point
    return table


def cp932_sequences():
    yield from (bytes([b]) for b in range(256))
    for lead in range(0x80, 0x100):
        yield from (bytes([lead, trail]) for trail in range(256))


def euc_sequences():
    yield from cp932_sequences()
    for second in range(256):
        yield from (bytes([0x8F, second, third]) for third in range(256))


def unit_length(code):
    return 1 if code < 0x100 else 2 if code < 0x10000 else 3


def check_prefix_free(name, table):
    """A character's first bytes never decode alone: the decoder takes the shortest unit."""
    for code in table:
        n = unit_length(code)
        for k in range(1, n):
            prefix = code >> (8 * k)
            if prefix in table and unit_length(prefix) == n - k:
                sys.exit(f"{name}: {code:X} starts with the character {prefix:X}")
    return table


def runs(table):
    """Consecutive byte codes of one length, as (first code, [code points])."""
    result = []
    for code in sorted(table):
        if result and code == result[-1][0] + len(result[-1][1]) and code >> 8 == result[-1][0] >> 8:
            result[-1][1].append(table[code])
        else:
            result.append((code, [table[code]]))
    return result


def encode_exceptions(decoded):
    """(code point, CP932 code, or None for no bytes) where iconv differs from the first code."""
    first = {}
    for code in sorted(decoded):
        first.setdefault(decoded[code], code)
    encode = Iconv("CP932", "UTF-32BE")
    exceptions = []
    for point in range(0x110000):
        if 0xD800 <= point < 0xE000:
            continue
        out = encode(point.to_bytes(4, "big"))
        if out is None:
            if point in first:
                sys.exit(f"U+{point:04X} decodes but does not encode: the tables cannot say so")
            continue
        code = int.from_bytes(out, "big") if out else None
        if len(out) > 2 or (out and point > 0xFFFF):
            sys.exit(f"U+{point:04X} encodes to {out.hex()}: longer than a CP932 character")
        if first.get(point, -1) != code:
            exceptions.append((point, code))
    return exceptions


def ranges(points):
    result = []
    for point in points:
        if result and point == result[-1][1] + 1:
            result[-1][1] = point
        else:
            result.append([point, point])
    return result


def write_runs(name, table):
    print(f"inline constexpr CodeRun {name}[] = {{")
    for first, points in runs(table):
        if any(p > 0xFFFF for p in points):
            sys.exit(f"{name}: a code point beyond the BMP")
        text = "".join(f"\\x{p:04X}" for p in points)
        lines = [text[i:i + 84] for i in range(0, len(text), 84)]
        print(f"    {{0x{first:X}, u\"" + "\"\n     u\"".join(lines) + "\"sv},")
    print("};")


def main():
    cp932 = check_prefix_free("CP932", decodings("CP932", cp932_sequences()))
    euc = check_prefix_free("EUC-JP-MS", decodings("EUC-JP-MS", euc_sequences()))
    exceptions = encode_exceptions(cp932)
    libc.gnu_get_libc_version.restype = ctypes.c_char_p
    version = libc.gnu_get_libc_version().decode()
    print(f"// Made by scripts/make_charset_tables.py from glibc {version} iconv"
          f" ({platform.machine()}); do not edit.")
    print("// clang-format off")
    write_runs("kCp932Runs", cp932)
    write_runs("kEucJpMsRuns", euc)
    print("inline constexpr EncodeException kCp932EncodeExceptions[] = {")
    cells = [f"{{0x{p:04X}, 0x{c:X}}}" for p, c in exceptions if c is not None]
    for i in range(0, len(cells), 6):
        print("    " + ", ".join(cells[i:i + 6]) + ",")
    print("};")
    print("inline constexpr CodePointRange kCp932EncodesToNothing[] = {")
    for first, last in ranges(p for p, c in exceptions if c is None):
        print(f"    {{0x{first:X}, 0x{last:X}}},")
    print("};")
    print("// clang-format on")


if __name__ == "__main__":
    main()
