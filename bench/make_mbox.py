#!/usr/bin/env python3
"""Turns an archive of the corpus generator into an mbox as Linux mailers keep one.

Groupware exports (header names such as "$Orig") are no RFC 5322 mail and are left out. Each
other mail (up to its separator line) gets a From_ line before it and an empty line after it,
LF line ends, and its body lines that begin with "From " quoted as ">From ". Every second mail
also gets the folded DKIM-Signature, ARC and Authentication-Results headers of today's mail,
whose continuation lines hold no colon.

    make_mbox.py ARCHIVE MBOX [--separator LINE]
"""
import argparse

SIGNED = [
    b"DKIM-Signature: v=1; a=rsa-sha256; c=relaxed/relaxed; d=example.jp; s=s1;",
    b"\th=from:to:subject:date:message-id;",
    b"\tbh=47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=;",
    b"\tb=dzdVyOfAKCdLXdJOc9G2q8LoXSlEniSbav+yuU4zGeeruD00lszZVoG4ZHRNiYzR",
    b"\t 0pc8iIoxyVvtTwYuPa4pEvXhnM8YwM5oAWJSWOhdKM2X8xdE=",
    b"ARC-Authentication-Results: i=1; mx.example.jp;",
    b"       dkim=pass header.i=@example.jp header.s=s1 header.b=dzdVyOfA;",
    b"       spf=pass smtp.mailfrom=example.jp",
    b"X-Google-DKIM-Signature: v=1; a=rsa-sha256; c=relaxed/relaxed;",
    b"        d=1e100.net; s=20230601;",
    b"        bh=47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=",
    b"Authentication-Results: mx.example.jp;",
    b"\tdkim=pass header.d=example.jp",
]


def mails(archive, separator):
    mail = []
    for line in archive.split(b"\r\n"):
        if line == separator:
            yield mail
            mail = []
        else:
            mail.append(line)


def is_groupware_export(mail):
    return any(line.startswith(b"$") for line in mail[: mail.index(b"")] if b"" in mail)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("archive")
    parser.add_argument("mbox")
    parser.add_argument("--separator", default="----------")
    args = parser.parse_args()
    with open(args.archive, "rb") as f:
        archive = f.read()
    count = skipped = 0
    with open(args.mbox, "wb") as out:
        for mail in mails(archive, args.separator.encode()):
            if is_groupware_export(mail):
                skipped += 1
                continue
            count += 1
            out.write(b"From sender%d@example.jp Sat Jan  1 00:00:00 2000\n" % count)
            body = False
            for line in mail:
                if not body and line == b"":
                    if count % 2 == 0:
                        out.write(b"\n".join(SIGNED) + b"\n")
                    body = True
                if body and line.startswith(b"From "):
                    line = b">" + line
                out.write(line + b"\n")
            out.write(b"\n")
    print("mails=%d groupware_exports_left_out=%d" % (count, skipped))


main()
