#!/usr/bin/env python3
"""Prints every character the program can show: the texts of its sources, its layouts and level
files, and its song database, plus printable ASCII. The browser build's fonts are cut to these.
usage: web-font-text.py SOURCE_ROOT ASSET_DIR"""
import pathlib
import sqlite3
import sys

TEXT_SUFFIXES = {".cpp", ".h", ".json", ".txt", ".xml", ".csv", ".plist", ".fnt", ".in"}


def file_texts(root):
    for folder in ("src", "assets", "tools/hallserver"):
        for path in (root / folder).rglob("*"):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                yield path.read_text(encoding="utf-8", errors="ignore")


def database_texts(assets):
    for path in assets.rglob("*.db"):
        with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
            tables = [row[0] for row in db.execute("select name from sqlite_master where type='table'")]
            for table in tables:
                for row in db.execute(f'select * from "{table}"'):
                    yield " ".join(str(value) for value in row if isinstance(value, str))


def main():
    root, assets = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    chars = {chr(code) for code in range(0x20, 0x7F)}
    for text in list(file_texts(root)) + list(database_texts(assets)):
        chars.update(ch for ch in text if ord(ch) >= 0xA0)
    sys.stdout.write("".join(sorted(chars)))


if __name__ == "__main__":
    main()
