#!/usr/bin/env python3
"""Checks that every message and caption of the program has an English text.

Every text the windows and the messages show is written in Japanese where it is made, so each
string literal of the program's sources that holds a non-ASCII character (adjacent literals
joined, as the compiler joins them) must be the source of a message in i18n/ostrel_en.ts, with
a translation that is not empty. The few Japanese literals that are not shown texts (font
families, the file dialogs' filter, which is split into its translated parts) are named below; a
message's CR LF line breaks are LF in the translation file, as Message() looks them up.
Prints each text that lacks one, with its place, and exits 1 if any does.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCE_FOLDERS = ["batch", "cli", "codec", "engine", "i18n", "platform", "settings", "ui", "win32"]
NOT_SHOWN = {
    "ＭＳ ゴシック",  # font families the windows ask for
    "ＭＳ Ｐゴシック",
    " → ",  # between the two paths of a move, in a message's path part
    # The file dialogs' filter: description|pattern pairs, each description translated.
    "テキストファイル(*.txt)|*.TXT|ログファイル(*.log)|*.LOG|"
    "メールボックスファイル(*.mbx)|*.MBX|すべて(*.*)|*.*",
}

TOKEN = re.compile(
    r'//[^\n]*|/\*.*?\*/|(?:u8|u|U|L)?R"(?P<delim>[^(]*)\((?P<raw>.*?)\)(?P=delim)"'
    r"|(?:u8|u|U|L)?\"(?P<text>(?:\\.|[^\"\\\n])*)\"|'(?:\\.|[^'\\\n])*'",
    re.S,
)
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\", "'": "'", "0": "\0"}


def unescape(text):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), "\\" + m.group(1)), text)


def literals(source):
    """(line, text) of each run of adjacent string literals."""
    run, start, end = [], 0, 0
    for match in TOKEN.finditer(source):
        is_string = match.group("text") is not None or match.group("raw") is not None
        if not is_string:
            if match.group(0).startswith(("//", "/*")) and not run:
                continue
        if run and (not is_string or source[end : match.start()].strip()):
            yield source.count("\n", 0, start) + 1, "".join(run)
            run = []
        if is_string:
            if not run:
                start = match.start()
            run.append(match.group("raw") if match.group("raw") is not None
                       else unescape(match.group("text")))
            end = match.end()
    if run:
        yield source.count("\n", 0, start) + 1, "".join(run)


def translated_sources():
    tree = ElementTree.parse(ROOT / "i18n" / "ostrel_en.ts")
    return {
        message.findtext("source"): message.findtext("translation") or ""
        for message in tree.iter("message")
    }


def main():
    english = translated_sources()
    missing = []
    for folder in SOURCE_FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            for line, text in literals(path.read_text(encoding="utf-8")):
                if text.isascii() or text in NOT_SHOWN:
                    continue
                # A message is looked up with its CR LF line breaks as LF (Message()).
                if not english.get(text.replace("\r\n", "\n"), "").strip():
                    missing.append(f"{path.relative_to(ROOT)}:{line}: {text!r}")
    for entry in missing:
        print(f"no English text: {entry}")
    if missing:
        return 1
    print(f"every message and caption has an English text ({len(english)} in i18n/ostrel_en.ts)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
