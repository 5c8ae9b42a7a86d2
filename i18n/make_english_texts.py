#!/usr/bin/env python3
"""Writes the English texts of ostrel_en.ts as a C++ table, sorted by the Japanese text, for
i18n/english_texts.cpp. Run by the build:

    python3 i18n/make_english_texts.py i18n/ostrel_en.ts english_texts.inc

An entry Qt's lrelease would leave out of a .qm (vanished, obsolete or empty) is left out
here too; anything the table cannot hold (another context, plural forms, a disambiguating
comment, two translations of one text) stops the build.
"""
import sys
import xml.etree.ElementTree as ElementTree

CONTEXT = "ostrel"


def fail(message):
    sys.exit(f"{sys.argv[1]}: {message}")


def literal(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"')
    escaped = escaped.replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t")
    return f'"{escaped}"'


def texts(ts_file):
    found = {}
    for context in ElementTree.parse(ts_file).getroot().iter("context"):
        if context.findtext("name") != CONTEXT:
            fail(f"context {context.findtext('name')!r}: the program has only {CONTEXT!r}")
        for message in context.iter("message"):
            if message.get("numerus") == "yes":
                fail("plural forms are not supported")
            if message.findtext("comment"):
                fail("disambiguating comments are not supported")
            source = message.findtext("source") or ""
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else None
            english = translation.text if translation is not None else None
            if kind in ("vanished", "obsolete") or not english:
                continue
            if found.get(source, english) != english:
                fail(f"two translations of {source!r}")
            found[source] = english
    return found


def main():
    ts_file, out_file = sys.argv[1], sys.argv[2]
    rows = sorted(texts(ts_file).items(), key=lambda row: row[0].encode())
    with open(out_file, "w", encoding="utf-8", newline="\n") as out:
        out.write(f"// Made from {ts_file.rsplit('/', 1)[-1]} by make_english_texts.py; do not edit.\n")
        for japanese, english in rows:
            out.write(f"{{{literal(japanese)},\n {literal(english)}}},\n")


if __name__ == "__main__":
    main()
