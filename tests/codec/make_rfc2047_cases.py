#!/usr/bin/env python3
"""Writes rfc2047_cases.inc: each line of CASES with the line that Python's email package and
codecs decode it to, for the Rfc2047Decoder test.

The words are found with email.header's own pattern (ecre), tried at every "=?"; B text is
decoded by binascii in strict mode, Q text by email.quoprimime; the charset by Python's codec
of that name, except that Shift_JIS labels are read as cp932, as the decoder reads them; the
text is then encoded into cp932, and must read back as the same text. Adjacent words of one
charset (only spaces and tabs between them) are decoded as one text, as email.header's
decode_header joins them; when that text fails, each word is decoded alone. A word that fails
any step, or whose cp932 text holds CR, LF or NUL, stays as it was; spaces and tabs between two
decoded words are dropped. Where make_header() reads a line, the two must agree.

    python3 tests/codec/make_rfc2047_cases.py > tests/codec/rfc2047_cases.inc
"""
import base64
import binascii
import codecs
import re
from email import quoprimime
from email.header import decode_header, ecre, make_header

SJIS_LABELS = {"shift_jis", "shift-jis", "sjis", "x-sjis", "ms_kanji", "csshiftjis",
               "windows-31j", "cp932", "ms932"}
TOKEN = re.compile(r"[!#$%&'*+\-0-9A-Z\\^_`a-z{|}~]+\Z")
ENCODED_TEXT = re.compile(r"[!-~]*\Z")  # printable ASCII, no space


def b(text, charset):
    return base64.b64encode(text.encode(charset)).decode()


def q(text, charset):
    out = []
    for byte in text.encode(charset):
        if byte == 0x20:
            out.append("_")
        elif 0x21 <= byte < 0x7F and chr(byte) not in "=?_":
            out.append(chr(byte))
        else:
            out.append("=%02X" % byte)
    return "".join(out)


CASES = [
    ("UTF-8, B", "Subject: =?UTF-8?B?%s?=" % b("日本語", "utf-8")),
    ("UTF-8, Q with an underscore for a space", "Subject: =?UTF-8?Q?%s?=" % q("日本 語", "utf-8")),
    ("a lower-case charset and encoding", "Subject: =?utf-8?b?%s?=" % b("メール", "utf-8")),
    ("adjacent words over spaces and tabs",
     "Subject: =?UTF-8?B?%s?= \t =?UTF-8?Q?%s?=" % (b("前", "utf-8"), q("後", "utf-8"))),
    ("adjacent words with nothing between",
     "Subject: =?UTF-8?B?%s?==?UTF-8?B?%s?=" % (b("前", "utf-8"), b("後", "utf-8"))),
    ("words next to plain text keep it",
     "Subject: Re:=?UTF-8?B?%s?=(fwd) and =?UTF-8?Q?%s?=." % (b("件名", "utf-8"), q("です", "utf-8"))),
    ("Shift_JIS, B", "Subject: =?Shift_JIS?B?%s?=" % b("予定表①", "cp932")),
    ("Shift_JIS, Q", "Subject: =?shift_jis?Q?%s?=" % q("予定", "cp932")),
    ("EUC-JP, B", "Subject: =?EUC-JP?B?%s?=" % b("会議室", "euc_jp")),
    ("EUC-JP, Q", "Subject: =?euc-jp?q?%s?=" % q("会議", "euc_jp")),
    ("ISO-2022-JP, B", "Subject: =?ISO-2022-JP?B?%s?=" % b("お知らせ", "iso2022_jp")),
    ("ISO-2022-JP, Q", "Subject: =?iso-2022-jp?Q?%s?=" % q("お知らせ", "iso2022_jp")),
    ("two charsets side by side",
     "From: =?ISO-2022-JP?B?%s?= =?UTF-8?B?%s?= <a@example.jp>" % (b("山田", "iso2022_jp"),
                                                                   b("太郎", "utf-8"))),
    ("a character outside CP932 stays", "Subject: =?UTF-8?B?%s?=" % b("𠮷野家", "utf-8")),
    ("e acute in ISO-8859-1 stays: CP932 has none", "Subject: =?ISO-8859-1?Q?Caf%s?=" % q("é", "latin-1")),
    ("ISO-8859-1 that CP932 can hold", "Subject: =?iso-8859-1?q?Hello_world?="),
    ("US-ASCII", "Subject: =?US-ASCII?Q?plain_text?="),
    ("an unknown charset stays", "Subject: =?X-UNKNOWN-8?B?QUJD?="),
    ("malformed Base64 stays: an incomplete group", "Subject: =?UTF-8?B?5pel5p?="),
    ("malformed Base64 stays: padding inside", "Subject: =?UTF-8?B?QQ=A?="),
    ("malformed Q stays: = without two hex digits", "Subject: =?UTF-8?Q?=E6=9?="),
    ("an unknown encoding letter stays", "Subject: =?UTF-8?X?QUJD?="),
    ("the spaces around a word that stays are kept",
     "Subject: =?UTF-8?B?%s?= =?X-UNKNOWN-8?B?QUJD?= =?UTF-8?B?%s?=" % (b("前", "utf-8"),
                                                                     b("後", "utf-8"))),
    ("a word of no text is removed", "Subject: a =?UTF-8?B??= b"),
    ("a decoded =? is not decoded again",
     "Subject: =?UTF-8?Q?%s?=" % q("=?UTF-8?B?QUJD?=", "utf-8")),
    ("a space in the text makes no word", "Subject: =?UTF-8?Q?a b?="),
    ("a charset with a language", "Subject: =?UTF-8*ja?B?%s?=" % b("言語", "utf-8")),
    ("no encoded word at all", "Subject: 1 + 1 =? 2 ?= maybe"),
    ("a LF would start a header line: the word stays",
     "Subject: =?UTF-8?B?%s?=" % b("a\nX-Mailer: b", "utf-8")),
    ("a CR in Q text stays, a later word is decoded",
     "Subject: Bad=?UTF-8?Q?=0D?=Bcc: x@example.com =?UTF-8?B?%s?=" % b("後", "utf-8")),
    ("a CR LF in ISO-2022-JP text stays",
     "Subject: =?ISO-2022-JP?B?%s?=" % b("件\r\nBcc: x", "iso2022_jp")),
    ("a NUL stays", "Subject: =?UTF-8?B?AA==?= =?UTF-8?Q?a=00b?="),
    ("a yen sign stays: CP932 has 0x5C only as a backslash",
     "Subject: =?UTF-8?B?%s?=" % b("¥100", "utf-8")),
    ("an overline stays: CP932 has 0x7E only as a tilde",
     "Subject: =?UTF-8?Q?%s?=" % q("‾", "utf-8")),
    ("a wave dash stays: its CP932 bytes read back as a fullwidth tilde",
     "Subject: =?UTF-8?B?%s?=" % b("〜", "utf-8")),
    ("a backslash and a fullwidth tilde come through",
     "Subject: =?UTF-8?B?%s?=" % b("C:\\～", "utf-8")),
]


def split_b(text, charset, at):
    data = text.encode(charset)
    return base64.b64encode(data[:at]).decode(), base64.b64encode(data[at:]).decode()


def split_q(text, charset, at):
    data = text.encode(charset)
    return ("".join("=%02X" % byte for byte in data[:at]),
            "".join("=%02X" % byte for byte in data[at:]))


# A character split between two words, as mailers write it; make_header() must agree with
# each line that it reads.
SPLIT_CASES = [
    ("a UTF-8 character split between two B words",
     "Subject: =?UTF-8?B?%s?= =?UTF-8?B?%s?=" % split_b("承認", "utf-8", 4)),
    ("a UTF-8 character split between two Q words, with nothing between",
     "Subject: =?utf-8?q?%s?==?UTF-8?Q?%s?=" % split_q("承認", "utf-8", 2)),
    ("a UTF-8 character split between a B and a Q word",
     "Subject: =?UTF-8?B?%s?=\t=?utf-8?Q?%s?=" % (split_b("承認", "utf-8", 1)[0],
                                                   split_q("承認", "utf-8", 1)[1])),
    ("a Shift_JIS character split between two words",
     "Subject: =?Shift_JIS?B?%s?= =?shift_jis?B?%s?=" % split_b("予定表", "cp932", 3)),
    ("three words, one character split over all of them",
     "Subject: Re: =?UTF-8?B?%s?= =?UTF-8?B?%s?= =?UTF-8?B?%s?= end" % (
         base64.b64encode("承".encode()[:1]).decode(), base64.b64encode("承".encode()[1:2]).decode(),
         base64.b64encode("承".encode()[2:] + "認".encode()).decode())),
    ("split words of different charsets are not joined: both stay",
     "Subject: =?UTF-8?B?%s?= =?ISO-8859-1?Q?a?=" % split_b("承", "utf-8", 2)[0]),
    ("a joined text that does not decode: each word alone",
     "Subject: =?UTF-8?B?%s?= =?UTF-8?B?%s?= =?UTF-8?B?gA==?=" % (b("前", "utf-8"),
                                                                 split_b("後", "utf-8", 1)[0])),
    ("a joined text with a line break: each word alone",
     "Subject: =?UTF-8?B?%s?= =?UTF-8?Q?=0A?=" % b("前", "utf-8")),
    ("text between split words keeps them apart: both stay",
     "Subject: =?UTF-8?B?%s?= x =?UTF-8?B?%s?=" % split_b("承", "utf-8", 2)),
]


def python_codec(charset):
    name = charset.split("*")[0].lower()
    return "cp932" if name in SJIS_LABELS else name


def is_word(match):
    """An encoded word by RFC 2047's syntax: a token for the charset, no space or "?" in the text."""
    charset, text = match.group("charset", "encoded")
    return TOKEN.match(charset) and ENCODED_TEXT.match(text) and "?" not in text


def word_bytes(match):
    """The bytes of the word's B or Q text, or None."""
    encoding, text = match.group("encoding", "encoded")
    try:
        if encoding in "bB":
            return binascii.a2b_base64(text, strict_mode=True)
        if re.search(r"=(?![0-9A-Fa-f]{2})", text):
            return None
        return quoprimime.header_decode(text).encode("latin-1")
    except binascii.Error:
        return None


def cp932_text(data, charset):
    """The cp932 bytes of `data` in `charset`, or None when they stay encoded."""
    if data is None:
        return None
    try:
        codecs.lookup(python_codec(charset))
        text = data.decode(python_codec(charset))
        sjis = text.encode("cp932")
        if sjis.decode("cp932") != text or re.search(rb"[\r\n\0]", sjis):
            return None
        return sjis
    except (LookupError, UnicodeError):
        return None


def word_at(line, at):
    match = ecre.match(line, at)
    return match if match is not None and is_word(match) else None


def run_from(line, first):
    """The adjacent words of first's charset from `first` on, and their bytes joined."""
    run, data = [first], word_bytes(first)
    if data is None:
        return run, None
    charset = python_codec(first.group("charset"))
    while True:
        at = line.find("=?", run[-1].end())
        if at == -1 or not re.fullmatch(r"[ \t]*", line[run[-1].end():at]):
            return run, data
        match = word_at(line, at)
        if match is None or python_codec(match.group("charset")) != charset:
            return run, data
        more = word_bytes(match)
        if more is None:
            return run, data
        run.append(match)
        data += more


def decode_line(line):
    out = b""
    copied = 0
    after_decoded = False
    alone_until = 0
    at = line.find("=?")
    while at != -1:
        match = word_at(line, at)
        if match is None:
            at = line.find("=?", at + 1)
            continue
        end = match.end()
        if at < alone_until:
            decoded = cp932_text(word_bytes(match), match.group("charset"))
        else:
            run, data = run_from(line, match)
            decoded = cp932_text(data, match.group("charset"))
            if decoded is not None:
                end = run[-1].end()
            elif len(run) > 1:
                alone_until = run[-1].end()
                decoded = cp932_text(word_bytes(match), match.group("charset"))
        gap = line[copied:at]
        if decoded is not None and after_decoded and re.fullmatch(r"[ \t]*", gap):
            gap = ""
        out += gap.encode("latin-1")
        out += decoded if decoded is not None else match.group(0).encode("latin-1")
        after_decoded = decoded is not None
        copied = end
        at = line.find("=?", copied)
    return out + line[copied:].encode("latin-1")


def check_with_make_header(line, out):
    """Where every word is decoded and make_header() reads the line, the two agree."""
    if b"=?" in out:
        return
    try:
        text = str(make_header(decode_header(line)))
    except UnicodeError:
        return
    if text.encode("cp932") != out:
        raise SystemExit("make_header() disagrees on %r: %r" % (line, text))


def c_literal(data):
    out = '"'
    hex_before = False
    for byte in data:
        c = chr(byte)
        if hex_before and c in "0123456789abcdefABCDEF":
            out += '" "'
        hex_before = False
        if c in '"\\' or (c == "?" and out.endswith("?")):  # "??x" would be a trigraph
            out += "\\" + c
        elif c == "\t":
            out += "\\t"
        elif 0x20 <= byte < 0x7F:
            out += c
        else:
            out += "\\x%02X" % byte
            hex_before = True
    return out + '"'


for why, line in SPLIT_CASES:
    check_with_make_header(line, decode_line(line))

print("// Made by make_rfc2047_cases.py from Python's email package and codecs; do not edit.")
for why, line in CASES + SPLIT_CASES:
    print("{%s,\n %s,\n %s}," % (c_literal(why.encode("utf-8")), c_literal(line.encode("latin-1")),
                               c_literal(decode_line(line))))
